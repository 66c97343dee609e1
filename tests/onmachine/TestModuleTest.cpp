/*
 * Runs TestModule's folder clearing against real files in a temporary directory and checks what is
 * left, what was reported and whether the program was ended. Each test builds a tree with
 * makeTree, whose links lead to a folder outside it, then clears it through a FolderWalk. Hooks on
 * the walk make chosen steps fail or change the tree in the middle of the work. The shared
 * m_dialogs records the message boxes, and the file outside must come through every clearing
 * unchanged.
 */
#include "onmachine/TestModule.h"

#include "fakes/DescriptorLimit.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using onmachine::FolderRole;
using onmachine::TestModule;

namespace {

// Creates missing parent folders first. A failed ASSERT leaves only this helper, so the calling
// test records the failure but goes on.
void writeFile(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// QFileInfo::exists follows a link and is false for one whose target is gone, so the link itself
// is asked for as well.
bool exists(const QString& path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// A walk whose chosen steps fail, named by the entry's own name.
struct FailingSteps {
    // Only the last part of a path is compared, so a name here fails its step wherever it occurs
    // in the tree.
    std::set<QString> removeFile, attributes, removeFolder;

    platform::FolderWalk walk() const
    {
        platform::FolderWalk w;
        // The hook gets each step before it is carried out and returns an errno value, with 0
        // letting it go on. It captures this, so the FailingSteps object must outlive the walk.
        w.setHooks({[this](platform::FolderWalk::Step step, const std::string& path) {
                        const QString name =
                            QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
                        // A step that is neither SetNormal nor RemoveFile is looked up among the
                        // folder removals.
                        const std::set<QString>& failing =
                            step == platform::FolderWalk::Step::SetNormal    ? attributes
                            : step == platform::FolderWalk::Step::RemoveFile ? removeFile
                                                                             : removeFolder;
                        return failing.count(name) ? EACCES : 0;
                    },
                    {}});
        return w;
    }
};

// Gives each test its own temporary directory and an empty message record. Messages pile up within
// one test, so loops that count them clear the record in each round.
class TestModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QString path(const QString& relative) const { return m_tmp.filePath(relative); }

    // A candidate folder after some work: question files, a build subfolder,
    // a subfolder ending in "1", and links to a folder and a file outside.
    QString makeTree(const QString& name)
    {
        const QString dir = path(QStringLiteral("HOLVA/") + name);
        writeFile(dir + QStringLiteral("/blank1.c"));
        writeFile(dir + QStringLiteral("/modi1.c"));
        writeFile(dir + QStringLiteral("/prog1.c"));
        // Leaves one file read-only, so that clearing has to cope with that too.
        QFile::setPermissions(dir + QStringLiteral("/prog1.c"), QFileDevice::ReadOwner);
        writeFile(dir + QStringLiteral("/Debug/prog1.obj"));
        writeFile(dir + QStringLiteral("/Debug/deep/prog1.pch"));
        writeFile(dir + QStringLiteral("/part1/notes.txt"));
        writeFile(path(QStringLiteral("outside/precious.txt")), "precious");
        // QFile::link does not replace an existing entry. A second tree of the same name in one
        // test would fail here, which is why loops put a running number into the name.
        EXPECT_TRUE(QFile::link(path(QStringLiteral("outside")), dir + QStringLiteral("/outlink")));
        EXPECT_TRUE(
            QFile::link(path(QStringLiteral("outside/precious.txt")), dir + QStringLiteral("/filelink")));
        return dir;
    }

    // Runs ClearExamFolder; true when the program was ended.
    bool clear(const QString& folder, int mode, FolderRole role = FolderRole::Other,
               const FailingSteps& failing = {})
    {
        const platform::FolderWalk walk = failing.walk();
        TestModule module(
            m_dialogs, [mode] { return mode; }, walk);
        // Wherever the call returns, it must return true, even if a step failed without being
        // reported, as with a failed removal in mode 3.
        return fakes::endsProgram([&] { EXPECT_TRUE(module.ClearExamFolder(folder, role)); });
    }

    // Compares the content as well as the presence, so a file emptied through a link is noticed.
    // The test must have written the file beforehand, by makeTree or by hand.
    void expectOutsideUntouched()
    {
        QFile f(path(QStringLiteral("outside/precious.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("precious"));
    }

    QTemporaryDir m_tmp;
    fakes::FakeDialogs m_dialogs;
};

}  // namespace

TEST_F(TestModuleTest, TreesByModeNameAndRole)
{
    struct Case {
        const char* name;
        int mode;
        FolderRole role;
        bool folderStays;
        bool filesStay;  // files of the folder itself and of part1
    };
    // In mode 0 a folder stays, emptied, if its name ends in 0 or 1: 36012341 stays and 36012347
    // goes. In mode 3 a candidate folder stays with its files whatever its name, while in the role
    // Other 36012347 still goes.
    const Case cases[] = {
        {"00000000", 0, FolderRole::CandidateFolder, true, false},
        {"36012341", 0, FolderRole::CandidateFolder, true, false},
        {"36012347", 0, FolderRole::CandidateFolder, false, false},
        {"00000000", 3, FolderRole::CandidateFolder, true, true},
        {"36012347", 3, FolderRole::CandidateFolder, true, true},
        {"Temp", 0, FolderRole::Other, false, false},
        {"Temp", 3, FolderRole::Other, false, true},
        {"答案", 3, FolderRole::Other, false, true},
        {"36012347", 3, FolderRole::Other, false, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2 role %3")
                         .arg(QString::fromUtf8(c.name))
                         .arg(c.mode)
                         .arg(int(c.role))
                         .toStdString());
        const QString dir = makeTree(QStringLiteral("%1/%2").arg(run++).arg(QString::fromUtf8(c.name)));
        // The second round passes the same folder with a trailing slash, which must not hide the
        // last character of its name, and clears a folder that was already cleared. It is reached
        // only if the folder stayed.
        for (const QString& given : {dir, dir + u'/'}) {
            if (!exists(dir))
                break;
            EXPECT_FALSE(clear(given, c.mode, c.role));
        }
        EXPECT_TRUE(m_dialogs.messages.empty());
        expectOutsideUntouched();
        EXPECT_EQ(exists(dir), c.folderStays);
        // The build folder goes in all these cases, also in mode 3 where the other files stay.
        EXPECT_FALSE(exists(dir + QStringLiteral("/Debug")));
        // With the folder gone there is nothing inside to look at, so filesStay has no effect in
        // such a case.
        if (!c.folderStays)
            continue;
        // Links count as files here: they go in mode 0 and stay in mode 3. The folder part1 stays
        // either way because its name ends in 1.
        for (const char* file : {"blank1.c", "modi1.c", "prog1.c", "outlink", "filelink", "part1/notes.txt"})
            EXPECT_EQ(exists(dir + u'/' + QString::fromUtf8(file)), c.filesStay) << file;
        EXPECT_TRUE(exists(dir + QStringLiteral("/part1")));
        if (c.filesStay) {
            // exists() would also accept a real folder at this place, so the link is checked for
            // being one still.
            EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/outlink")).isSymLink());
        }
    }
}

TEST_F(TestModuleTest, TreesDeeperThanTheDescriptorLimitAreCleared)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    // Two chains of 200 folders: one in Debug, which goes, and one in deep1,
    // which stays (its name ends in "1") with nothing left in it.
    QString debug = dir + QStringLiteral("/Debug");
    QString kept = dir + QStringLiteral("/deep1");
    // The depth is far beyond the limit of 32 descriptors set below, so a walk that kept one open
    // for each level would run out long before the bottom.
    for (int level = 0; level < 200; ++level) {
        debug += QStringLiteral("/d");
        kept += QStringLiteral("/d");
    }
    writeFile(debug + QStringLiteral("/prog1.obj"));
    writeFile(kept + QStringLiteral("/prog1.c"));
    EXPECT_TRUE(fakes::passesWithDescriptorLimit(
        32, [&] { return !clear(dir, 0, FolderRole::CandidateFolder) && m_dialogs.messages.empty(); }));
    expectOutsideUntouched();
    // QDir::System makes the listing include links with no target, so a leftover of that kind
    // would show up too.
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{QStringLiteral("deep1"), QStringLiteral("part1")}));
    // The folders of the chain are named d, which ends in neither 0 nor 1, so they all go and only
    // deep1 itself is kept.
    EXPECT_TRUE(
        QDir(dir + QStringLiteral("/deep1")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
}

TEST_F(TestModuleTest, SubfolderLinkIsNeverEntered)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    // A link whose name ends in "0" looks like a folder that would stay: it is removed as a link.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), dir + QStringLiteral("/Debug/link0")));
    // The role is Other here, and the folder still stays because its name ends in 0.
    EXPECT_FALSE(clear(dir, 0));
    expectOutsideUntouched();
    // Debug can only be gone if link0 was removed from it first, since a folder must be empty to
    // be removed.
    EXPECT_TRUE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                == QStringList{QStringLiteral("part1")});
}

TEST_F(TestModuleTest, FileThatCannotBeDeletedEndsTheProgram)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    FailingSteps failing;
    failing.removeFile = {QStringLiteral("modi1.c")};
    // Refusing a single deletion is enough: the user is told once to close the files, and the
    // program ends.
    EXPECT_TRUE(clear(dir, 0, FolderRole::CandidateFolder, failing));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("请先关闭考试所有文件"));
    EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(exists(dir + QStringLiteral("/modi1.c")));
    expectOutsideUntouched();
}

TEST_F(TestModuleTest, WhichLaterFailuresAreReported)
{
    struct Case {
        const char* what;
        int mode;
        // The names whose SetNormal step fails, and the names of folders whose removal fails.
        std::set<QString> attributes, trees;
        // Stands for both outcomes together: one message box and the end of the program, or
        // neither.
        bool reported;
    };
    const Case cases[] = {
        // Before any deletion in a folder, failures pass silently.
        {"attributes of an empty folder", 0, {QStringLiteral("empty")}, {}, false},
        {"removal of an empty folder", 0, {}, {QStringLiteral("empty")}, false},
        // After a deletion in the folder, they are the candidate's open files.
        {"attributes of a folder with files", 0, {QStringLiteral("Debug")}, {}, true},
        {"removal of a folder with files", 0, {}, {QStringLiteral("Debug")}, true},
        {"removal in mode 3", 3, {}, {QStringLiteral("Debug")}, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = makeTree(QStringLiteral("%1/00000000").arg(run++));
        // makeTree has no empty folder, and the first two cases need one in which nothing is
        // deleted before the failing step.
        ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/empty")));
        FailingSteps failing;
        failing.attributes = c.attributes;
        failing.removeFolder = c.trees;
        m_dialogs.messages.clear();
        EXPECT_EQ(clear(dir, c.mode, FolderRole::CandidateFolder, failing), c.reported);
        EXPECT_EQ(m_dialogs.messages.size(), c.reported ? 1u : 0u);
        expectOutsideUntouched();
    }

    // The first file's attributes failing passes; the file is still deleted.
    const QString dir = makeTree(QStringLiteral("last/00000000"));
    FailingSteps failing;
    // All files and links directly in the folder are named, so the outcome does not depend on
    // which one is listed first: that one passes and the next is reported.
    failing.attributes = {QStringLiteral("blank1.c"), QStringLiteral("modi1.c"), QStringLiteral("prog1.c"),
                          QStringLiteral("outlink"), QStringLiteral("filelink")};
    m_dialogs.messages.clear();
    EXPECT_TRUE(clear(dir, 0, FolderRole::CandidateFolder, failing));
    EXPECT_EQ(m_dialogs.messages.size(), 1u);  // the second file's failure is after a deletion
}

TEST_F(TestModuleTest, LinkAtTheFolderPlaceIsRemovedAsALink)
{
    struct Case {
        int mode;
        FolderRole role;
    };
    const Case cases[] = {
        {0, FolderRole::CandidateFolder}, {3, FolderRole::CandidateFolder}, {0, FolderRole::Other}};
    writeFile(path(QStringLiteral("outside/precious.txt")), "precious");
    // A Debug folder behind the link would be cleared in each of these modes if the link were
    // followed, so its file shows whether that happened.
    writeFile(path(QStringLiteral("outside/Debug/x.obj")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString place = path(QStringLiteral("HOLVA/00000000"));
        QDir().mkpath(path(QStringLiteral("HOLVA")));
        // The link has to be made anew in each round, which works only because the round before
        // removed it.
        ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), place));
        // With a trailing slash the system resolves the path to the link's target, so the slash
        // must be dropped for the link itself to be removed.
        EXPECT_FALSE(clear(place + u'/', c.mode, c.role));
        EXPECT_TRUE(m_dialogs.messages.empty());
        EXPECT_FALSE(exists(place));
        expectOutsideUntouched();
        EXPECT_TRUE(exists(path(QStringLiteral("outside/Debug/x.obj"))));
    }
}

TEST_F(TestModuleTest, FolderOutsideTheProgramsFoldersIsRefused)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    writeFile(path(QStringLiteral("prog/data/Ziruvad.mdb")));
    writeFile(path(QStringLiteral("prog/Temp/Record1.txt")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("HOLVA/via"))));
    // Confines the walk to folders below HOLVA and, within prog, to Temp. The paths are encoded
    // the way the file system expects them.
    const platform::FolderWalk walk(
        {{QFile::encodeName(path(QStringLiteral("HOLVA"))).toStdString(), {}},
         {QFile::encodeName(path(QStringLiteral("prog"))).toStdString(), "Temp"}});
    TestModule module(
        m_dialogs, [] { return 0; }, walk);
    // The first two lead back up to the temporary directory, the next two are the roots
    // themselves, and prog/Temp/../data starts in the allowed Temp but ends in prog/data. The last
    // one lies below HOLVA by its text but passes through a link to the outside.
    const char* refused[] = {"HOLVA/12/../..",    "HOLVA/00000000/../..",  "HOLVA", "prog", "prog/data",
                             "prog/Temp/../data", "HOLVA/via/precious.txt"};
    for (const char* relative : refused) {
        SCOPED_TRACE(relative);
        m_dialogs.messages.clear();
        const QString folder = path(QString::fromUtf8(relative));
        // A refusal returns false after one message and lets the program run on, unlike a file
        // that cannot be deleted.
        EXPECT_FALSE(fakes::endsProgram([&] { EXPECT_FALSE(module.ClearExamFolder(folder)); }));
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].text, platform::outsideFolderText(folder));
        EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
        // Making a folder obeys the same confinement as clearing one.
        EXPECT_NE(module.MakeRealFolder(folder), onmachine::FolderReady::Ready);
    }
    // Nothing was touched anywhere.
    expectOutsideUntouched();
    for (const char* file : {"HOLVA/00000000/blank1.c", "HOLVA/00000000/Debug/prog1.obj",
                             "prog/data/Ziruvad.mdb", "prog/Temp/Record1.txt"})
        EXPECT_TRUE(exists(path(QString::fromUtf8(file)))) << file;
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("HOLVA/via"))).isSymLink());

    // Below the folders it is confined to, the walk works as ever.
    m_dialogs.messages.clear();
    EXPECT_FALSE(fakes::endsProgram([&] { EXPECT_TRUE(module.ClearExamFolder(dir)); }));
    EXPECT_FALSE(
        fakes::endsProgram([&] { EXPECT_TRUE(module.ClearExamFolder(path(QStringLiteral("prog/Temp")))); }));
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_FALSE(exists(dir + QStringLiteral("/blank1.c")));
    // Temp goes entirely because its name does not end in 0 or 1, whereas the candidate folder is
    // only emptied.
    EXPECT_FALSE(exists(path(QStringLiteral("prog/Temp"))));
}

TEST_F(TestModuleTest, LinkSwappedInAfterTheListingIsNotFollowed)
{
    const QString dir = makeTree(QStringLiteral("00000000"));
    writeFile(path(QStringLiteral("outside/Debug/keep.obj")));
    platform::FolderWalk walk;
    bool swapped = false;
    // Once the candidate folder has been listed, its build folder becomes a link to a folder outside.
    walk.setHooks({{}, [&](const std::string& listed) {
                       // Acts once, and only for the listing of the candidate folder itself. By
                       // then the walk has seen Debug as a real folder.
                       if (swapped || QFile::decodeName(QByteArray::fromStdString(listed)) != dir)
                           return;
                       swapped = true;
                       // The real folder has to go first, because a link cannot be made over it.
                       QDir(dir + QStringLiteral("/Debug")).removeRecursively();
                       QFile::link(path(QStringLiteral("outside/Debug")), dir + QStringLiteral("/Debug"));
                   }});
    TestModule module(
        m_dialogs, [] { return 0; }, walk);
    EXPECT_FALSE(
        fakes::endsProgram([&] { EXPECT_TRUE(module.ClearExamFolder(dir, FolderRole::CandidateFolder)); }));
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(m_dialogs.messages.empty());
    expectOutsideUntouched();
    EXPECT_TRUE(exists(path(QStringLiteral("outside/Debug/keep.obj"))));
    // The link that took the folder's place is removed as a link, and the file behind it stays.
    EXPECT_FALSE(exists(dir + QStringLiteral("/Debug")));
}
