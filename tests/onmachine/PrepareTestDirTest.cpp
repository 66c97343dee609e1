/*
 * Checks how a candidate's folder is made ready for a set, on real files below a temporary folder.
 * A test sets the mode, the set and the ticket in the module, puts earlier work in place and calls
 * prepare(), which runs the preparation with real unpacking. There are three outcomes: the folder
 * is ready, the folder is refused and the program goes on, or the archive fails and the program
 * ends.
 */
#include "onmachine/SetPreparation.h"

#include "archive/ArchiveWriter.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "fakes/TarvoSecrets.h"
#include "onmachine/TestModule.h"
#include "platform/FolderGuard.h"
#include "platform/UserSettings.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker tells a file that is not there from one that is empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first. A failed ASSERT leaves only this helper, so the test itself
// goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A Tarvo program folder whose candidate root is inside the test's folder,
// with the question archive of set 7 of code "T".
class PrepareTestDirTest : public ::testing::Test {
protected:
    // The settings are written before the module is built from them. The archive check is an
    // EXPECT because ASSERT cannot be used in a constructor.
    PrepareTestDirTest()
    {
        state::tarvoConfig(programDir())
            .writeAll(fakes::tarvoSecrets({{state::tarvo_setting::HolvaRoot, m_tmp.path()}}));
        m_module = std::make_unique<state::GerneralModule>(
            state::tarvoConfig(programDir()),
            state::tarvoPaths(programDir(), state::tarvoConfig(programDir())), m_dialogs, m_userSettings);
        m_module->SubjectCode = QStringLiteral("T");
        m_module->TopicID = 7;
        m_module->TicketNumber = QStringLiteral("3601021700012347");
        const auto written = archive::writeArchive(
            m_tmp.filePath(QStringLiteral("prog/TOPRAR/T007Question.KZP")),
            {{QStringLiteral("blank1.c"), QByteArray("blank 7")},
             {QStringLiteral("modi1.c"), QByteArray("modi 7")},
             {QStringLiteral("prog1.c"), QByteArray("prog 7")}},
            QStringLiteral("KORBUMPETHAS"));
        EXPECT_TRUE(written.ok) << written.message.toStdString();
    }

    QString programDir() const { return m_tmp.filePath(QStringLiteral("prog")); }
    // The settings name the temporary folder as the place of the candidate root, and the root
    // itself is HOLVA inside it.
    QString holva(const QString& relative) const { return m_tmp.filePath(QStringLiteral("HOLVA/") + relative); }

    // The previous set's work, with the tool's build folder.
    void previousWork(const QString& folder)
    {
        // One file that the new set also has, one that it lacks and one build product: together
        // they show whether files were replaced, removed or kept.
        writeFile(holva(folder + QStringLiteral("/blank1.c")), "my blank");
        writeFile(holva(folder + QStringLiteral("/old.c")), "old set");
        writeFile(holva(folder + QStringLiteral("/Debug/blank1.obj")), "obj");
    }

    // True when the program was ended; prepared tells what PrepareTestDir said.
    bool prepare(bool* prepared = nullptr)
    {
        // Built anew for each call, so a change to the module or to the settings file between two
        // calls takes effect.
        const platform::FolderWalk walk = platform::programFolderWalk(m_module->paths());
        onmachine::TestModule testModule(m_dialogs, [this] { return int(m_module->KeepFilesMode); }, walk);
        archive::CompressModule compress(onmachine::TarvoCompressSettings(*m_module, m_backend, walk));
        return fakes::endsProgram([&] {
            const bool result = onmachine::PrepareTestDir(*m_module, testModule, compress);
            // Not reached when the program is ended inside PrepareTestDir; the caller's variable
            // then keeps the value it had.
            if (prepared)
                *prepared = result;
        });
    }

    QTemporaryDir m_tmp;
    fakes::FakeDialogs m_dialogs;
    platform::UserSettings m_userSettings{m_tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    archive::ZipArchiveBackend m_backend;
    // Declared last and so destroyed first, while the dialogs and user settings it was given still
    // exist.
    std::unique_ptr<state::GerneralModule> m_module;
};

}  // namespace

TEST_F(PrepareTestDirTest, PracticeEmptiesAndRefillsTheCandidateFolder)
{
    // Outside a mock test the folder is 00000000, whatever the ticket.
    previousWork(QStringLiteral("00000000"));
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(m_dialogs.messages.empty());
    // The exact list proves both halves at once: old.c and Debug are gone, and the three files of
    // the archive are there.
    EXPECT_EQ(QDir(holva(QStringLiteral("00000000"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("blank1.c"), QStringLiteral("modi1.c"), QStringLiteral("prog1.c")}));
    EXPECT_EQ(readFile(holva(QStringLiteral("00000000/blank1.c"))), QByteArray("blank 7"));
}

TEST_F(PrepareTestDirTest, MockTestFolderIsRebuiltOrCreated)
{
    // In a mock test the folder takes the first two and the last six characters of the ticket:
    // 3601021700012347 gives "36" and "012347", so 36012347.
    m_module->ExamMode = 1;
    EXPECT_FALSE(prepare());  // no folder yet: the extraction creates it
    EXPECT_EQ(readFile(holva(QStringLiteral("36012347/prog1.c"))), QByteArray("prog 7"));

    previousWork(QStringLiteral("36012347"));
    EXPECT_FALSE(prepare());
    EXPECT_EQ(readFile(holva(QStringLiteral("36012347/blank1.c"))), QByteArray("blank 7"));
    EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("36012347/old.c"))));
    EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("36012347/Debug"))));
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(PrepareTestDirTest, ResumedSetKeepsTheCandidatesWork)
{
    m_module->ExamMode = 1;
    // Mode 3 resumes a set: the candidate's files stay and nothing is unpacked, which the absent
    // modi1.c shows. The build folder is removed all the same.
    m_module->KeepFilesMode = 3;
    previousWork(QStringLiteral("36012347"));
    EXPECT_FALSE(prepare());
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(readFile(holva(QStringLiteral("36012347/blank1.c"))), QByteArray("my blank"));
    EXPECT_EQ(readFile(holva(QStringLiteral("36012347/old.c"))), QByteArray("old set"));
    EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("36012347/Debug"))));
    EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("36012347/modi1.c"))));
}

TEST_F(PrepareTestDirTest, ArchiveFailuresEndTheProgram)
{
    {
        SCOPED_TRACE("missing set");
        // The fixture wrote an archive for set 7 only, so set 8 has none to open.
        m_module->TopicID = 8;
        EXPECT_TRUE(prepare());
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].text,
                  QStringLiteral("Cannot open ") + m_tmp.filePath(QStringLiteral("prog/TOPRAR/T008Question.KZP")));
        EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Error"));
    }
    {
        SCOPED_TRACE("another password configured");
        m_dialogs.messages.clear();
        m_module->TopicID = 7;
        // The archive keeps its password and the settings now name another one. The wrong password
        // shows up as a CRC error, and no blank1.c is left in the folder.
        state::tarvoConfig(programDir())
            .writeAll(fakes::tarvoSecrets({{state::tarvo_setting::HolvaRoot, m_tmp.path()},
                                           {state::tarvo_setting::ArchivePassword, QStringLiteral("other")}}));
        EXPECT_TRUE(prepare());
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("CRC error"));
        EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("00000000/blank1.c"))));
    }
}

TEST_F(PrepareTestDirTest, LinkAtTheCandidateFolderIsReplacedByARealFolder)
{
    // Mode 0 empties and refills the folder, mode 3 just removes the build folder. Both delete
    // things, so both could reach through the link into the folder it points to.
    for (const int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        m_module->KeepFilesMode = qint16(mode);
        writeFile(m_tmp.filePath(QStringLiteral("elsewhere/blank1.c")), "someone else's");
        writeFile(m_tmp.filePath(QStringLiteral("elsewhere/Debug/x.obj")), "obj");
        // The candidate root must exist before a link can be made in it.
        QDir().mkpath(holva(QString()));
        ASSERT_TRUE(QFile::link(m_tmp.filePath(QStringLiteral("elsewhere")), holva(QStringLiteral("00000000"))));
        // Starts as the opposite of the expected value, so the check fails if the result is not
        // passed on.
        bool prepared = false;
        EXPECT_FALSE(prepare(&prepared));
        EXPECT_TRUE(prepared);
        EXPECT_TRUE(m_dialogs.messages.empty());
        EXPECT_EQ(readFile(m_tmp.filePath(QStringLiteral("elsewhere/blank1.c"))), QByteArray("someone else's"));
        EXPECT_EQ(readFile(m_tmp.filePath(QStringLiteral("elsewhere/Debug/x.obj"))), QByteArray("obj"));
        const QFileInfo folder(holva(QStringLiteral("00000000")));
        EXPECT_TRUE(folder.isDir() && !folder.isSymLink());
        // A resumed set unpacks nothing; otherwise the set is in the real folder.
        EXPECT_EQ(readFile(holva(QStringLiteral("00000000/blank1.c"))),
                  mode == 3 ? QByteArray("<missing>") : QByteArray("blank 7"));
        // Clears the root, so the next mode can make its link under the same name.
        QDir(holva(QString())).removeRecursively();
    }
}

TEST_F(PrepareTestDirTest, CandidateFolderOutsideTheCandidateRootIsRefused)
{
    // The ticket passed the login by another way: the walk still refuses.
    m_module->ExamMode = 1;
    // The first two and last six characters give "12" and "/../..", so the folder becomes
    // HOLVA/12/../.., which is the temporary folder above the candidate root. Emptying it would
    // take the bank, the program folder and beside/mine.txt along.
    m_module->TicketNumber = QStringLiteral("123456abcd/../..");
    previousWork(QStringLiteral("00000000"));
    writeFile(m_tmp.filePath(QStringLiteral("beside/mine.txt")), "mine");
    bool prepared = true;
    // A refusal is reported through the result and one message; the program is not ended, unlike
    // after a failed archive.
    EXPECT_FALSE(prepare(&prepared));
    EXPECT_FALSE(prepared);
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, platform::outsideFolderText(holva(QStringLiteral("12/../.."))));
    EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(readFile(m_tmp.filePath(QStringLiteral("beside/mine.txt"))), QByteArray("mine"));
    EXPECT_EQ(readFile(holva(QStringLiteral("00000000/old.c"))), QByteArray("old set"));
    // The refusal comes before anything is created, even the first part of the path.
    EXPECT_FALSE(QFileInfo::exists(holva(QStringLiteral("12"))));
}
