/*
 * Exercises the preparation of a candidate folder from end to end: a paper archive is written into
 * a temporary tree, TestDirectory::prepare unpacks it, and the tests compare what then stands in
 * HOLVA and what the fake dialogs recorded. The fixture joins a folder walk, a compress module and
 * the directory object over one temporary root, so a test has to write an archive with makeArchive
 * before prepare can succeed. The last part leaves the archives aside and checks how last write
 * times become done marks and how marked files become the three menu captions of a subject.
 */
#include "simulator/TestDirectory.h"

#include "archive/ArchiveWriter.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "simulator/AnswerMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The archives are written with this password and the compress module is built with it, so both
// sides have to take it from here to agree.
const QString kPassword = QStringLiteral("H58T31W94E62LB");
const QString kFolder = QStringLiteral("24582573");

// The lists are compared with their order, so the names must be given in the order in which the
// listing returns them. Repeated blanks add no empty names, and a name with a blank in it cannot
// be written this way.
QStringList fileNames(const char* blankSeparated)
{
    return QString::fromLatin1(blankSeparated).split(u' ', Qt::SkipEmptyParts);
}

// A candidate root with a blank in its path, archives beside it, and the
// routine over a walk confined to HOLVA and an archive layer that really unpacks.
class TestDirectoryTest : public ::testing::Test {
protected:
    // The initialisers rely on the order in which the members are declared: tmp comes first
    // because the paths are built from it, and directory last because it takes walk, compress and
    // dialogs. HOLVA itself is made only in the body, after the walk was given its path.
    TestDirectoryTest()
        : holva(tmp.filePath(QStringLiteral("exam room/HOLVA/"))),
          walk({{platform::localPath(tmp.filePath(QStringLiteral("exam room/HOLVA"))), {}}}),
          compress({backend, dialogs, kPassword, {}, &walk}), directory(walk, compress, dialogs)
    {
        QDir().mkpath(holva);
        QDir().mkpath(tmp.filePath(QStringLiteral("outside")));
        // Lies beside the exam room folder, out of the walk's root, so that a test can tell
        // whether a removal strayed there.
        write(tmp.filePath(QStringLiteral("outside/precious.txt")), "precious");
    }

    QString candidate() const { return holva + kFolder; }
    // The number is padded with zeros to three digits: paper 7 gives CC007Que.QYV and paper 45
    // gives CC045Que.QYV.
    QString archivePath(int paper) const
    {
        return tmp.filePath(QStringLiteral("Resour/CC%1Que.QYV").arg(paper, 3, 10, QLatin1Char('0')));
    }

    // An empty top stands for the name that goes with the paper, such as CC007Que for 7; a test
    // passes another one to get an archive whose top folder does not match. Each file's text holds
    // its own name and the paper number, so a test can tell which paper a file came from.
    void makeArchive(int paper, const QString& top = {},
                     const QStringList& names = fileNames("blank.c modi.c prog.c"))
    {
        const QString folder =
            top.isEmpty() ? QStringLiteral("CC%1Que").arg(paper, 3, 10, QLatin1Char('0')) : top;
        // The top folder is an entry of its own, marked by the trailing slash and without content;
        // the files follow with its name in front.
        std::vector<archive::ArchiveEntry> entries{{folder + u'/', {}}};
        for (const QString& n : names)
            entries.push_back({folder + u'/' + n, QByteArray("/* ") + n.toLatin1() + " of paper "
                                                      + QByteArray::number(paper) + " */\r\n"});
        // A failed assertion leaves only this helper; the test itself goes on with the failure
        // recorded.
        ASSERT_TRUE(archive::writeArchive(archivePath(paper), entries, kPassword).ok);
    }

    // Uses the same default names as makeArchive, so prepare(7) looks for CC007Que in the archive
    // that makeArchive(7) wrote. A result without a value means that the folder was not prepared.
    std::optional<simulator::FileTimes> prepare(int paper, const QString& top = {},
                                                const QString& folder = kFolder)
    {
        return directory.prepare(holva, folder, archivePath(paper),
                                 top.isEmpty() ? QStringLiteral("CC%1Que").arg(paper, 3, 10, QLatin1Char('0'))
                                               : top);
    }

    // Missing parent folders are made first, so "Debug/modi.obj" can be planted in one call. A
    // file already there is emptied before the bytes go in.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so compare the result with a text that is not
    // empty, or a missing file would pass.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden and System are included so that a leftover still shows if its name starts with a dot
    // or it is a special file.
    QStringList holvaEntries() const
    {
        return QDir(holva).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
    }
    QStringList candidateEntries() const
    {
        return QDir(candidate())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // As the first member declared it is destroyed last, so the tree is deleted after the objects
    // that work in it are gone.
    QTemporaryDir tmp;
    // Ends with a slash, so that a folder name can be appended directly.
    QString holva;
    fakes::FakeDialogs dialogs;
    archive::ZipArchiveBackend backend;
    platform::FolderWalk walk;
    archive::CompressModule compress;
    simulator::TestDirectory directory;
};

}  // namespace

// The archive's top folder CC007Que has to arrive as 24582573, with its three files directly
// inside and no message shown.
TEST_F(TestDirectoryTest, UnpacksThePaperUnderTheCandidateFolderName)
{
    makeArchive(7);
    const auto times = prepare(7);
    ASSERT_TRUE(times.has_value());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    EXPECT_EQ(read(candidate() + QStringLiteral("/modi.c")), QByteArray("/* modi.c of paper 7 */\r\n"));
    // One time for each unpacked file. It has to equal what a later read of the same file gives,
    // because the done marks compare the two.
    EXPECT_EQ(times->size(), 3);
    EXPECT_EQ(times->value(QStringLiteral("prog.c")),
              *simulator::lastWriteTime(candidate() + QStringLiteral("/prog.c")));
    // Nothing else is left in HOLVA: the private folder went with the rest.
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
}

TEST_F(TestDirectoryTest, ASecondTestRemovesTheFirstOnesEditsAndExtraFiles)
{
    makeArchive(7);
    makeArchive(45);
    ASSERT_TRUE(prepare(7));
    write(candidate() + QStringLiteral("/modi.c"), "edited");
    write(candidate() + QStringLiteral("/extra.txt"), "extra");
    // The subfolder loses its write permission once the file is in it. An ordinary user cannot
    // unlink a file from such a folder, so the second prepare has to get past that to replace the
    // old one.
    write(candidate() + QStringLiteral("/Debug/modi.obj"), "obj");
    ::chmod(QFile::encodeName(candidate() + QStringLiteral("/Debug")).constData(), 0500);
    ASSERT_TRUE(prepare(45));
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    EXPECT_EQ(read(candidate() + QStringLiteral("/modi.c")), QByteArray("/* modi.c of paper 45 */\r\n"));
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
}

TEST_F(TestDirectoryTest, ALinkInTheFolderPlaceGoesAsALink)
{
    makeArchive(7);
    // A removal that followed this link would empty the outside folder, and precious.txt would be
    // gone.
    ASSERT_EQ(::symlink(QFile::encodeName(tmp.filePath(QStringLiteral("outside"))).constData(),
                        QFile::encodeName(candidate()).constData()),
              0);
    ASSERT_TRUE(prepare(7));
    EXPECT_FALSE(QFileInfo(candidate()).isSymLink());
    EXPECT_TRUE(QFileInfo(candidate()).isDir());
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    // What the link pointed to is untouched, and nothing was unpacked there.
    EXPECT_EQ(read(tmp.filePath(QStringLiteral("outside/precious.txt"))), QByteArray("precious"));
    EXPECT_EQ(QDir(tmp.filePath(QStringLiteral("outside"))).entryList(QDir::Files),
              fileNames("precious.txt"));
}

// Paper 99 has no archive, so the first call ends the program after the private folder was made
// and before it could be cleared away. The next call has to start from a clean one.
TEST_F(TestDirectoryTest, APrivateFolderAnEarlierRunLeftIsRemovedAndNotMergedIn)
{
    makeArchive(7);
    // An archive error ends the program in the middle of the unpack.
    EXPECT_TRUE(fakes::endsProgram([&] { prepare(99); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Cannot open ")));
    QStringList left = holvaEntries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(simulator::TestDirectory::privatePrefix()));
    // Planted where paper 7 would unpack if the old private folder were used again; stale.c would
    // then show up beside the three files.
    write(holva + left[0] + QStringLiteral("/CC007Que/stale.c"), "stale");

    ASSERT_TRUE(prepare(7));
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
}

TEST_F(TestDirectoryTest, AStaleTopFolderInHolvaIsNotMergedIn)
{
    makeArchive(7);
    // Has the name of the archive's top folder but lies directly in HOLVA, so an unpack straight
    // into HOLVA would mix stale.c with the paper.
    write(holva + QStringLiteral("CC007Que/stale.c"), "stale");
    ASSERT_TRUE(prepare(7));
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    // It is none of the program's: it stays where it is.
    EXPECT_EQ(read(holva + QStringLiteral("CC007Que/stale.c")), QByteArray("stale"));
}

// The archive holds cc007que while prepare asks for CC007Que. Where file names are case-sensitive,
// opening the path as given would miss the folder.
TEST_F(TestDirectoryTest, ATopFolderInAnotherLetterCaseIsFound)
{
    makeArchive(7, QStringLiteral("cc007que"));
    ASSERT_TRUE(prepare(7));
    EXPECT_EQ(candidateEntries(), fileNames("blank.c modi.c prog.c"));
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
}

TEST_F(TestDirectoryTest, NoTopFolderLeavesTheOldFolderAndNoHalfBuiltOne)
{
    makeArchive(7);
    ASSERT_TRUE(prepare(7));
    write(candidate() + QStringLiteral("/modi.c"), "kept");
    // The archive can be read but holds Other in place of the expected CC008Que, so the failure
    // shows only after the unpack. By then the old folder must not have been touched, which the
    // "kept" text proves.
    makeArchive(8, QStringLiteral("Other"));
    EXPECT_FALSE(prepare(8));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("VORN模拟考试软件"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("CC008Que")));
    EXPECT_EQ(read(candidate() + QStringLiteral("/modi.c")), QByteArray("kept"));
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
}

TEST_F(TestDirectoryTest, AnOldFolderThatCannotBeRemovedStopsWithAMessage)
{
    makeArchive(7);
    ASSERT_TRUE(prepare(7));
    const std::string held = platform::localPath(candidate() + QStringLiteral("/prog.c"));
    // The first hook answers with an error number: EBUSY for the removal of this one path, 0 to
    // let other steps go on. The path is captured by copy because the hook outlives this
    // statement.
    walk.setHooks({[held](platform::FolderWalk::Step step, const std::string& path) {
                       return step == platform::FolderWalk::Step::RemoveFile && path == held ? EBUSY : 0;
                   },
                   {}});
    EXPECT_FALSE(prepare(7));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("无法删除上次考试的考生文件夹")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("prog.c")));
    // The unpacked copy went; nothing new stands at the candidate folder's place.
    EXPECT_EQ(holvaEntries(), QStringList{kFolder});
    // Just prog.c is checked, since its neighbours may already be gone when the removal fails on
    // it.
    EXPECT_TRUE(candidateEntries().contains(QStringLiteral("prog.c")));
    EXPECT_EQ(read(candidate() + QStringLiteral("/prog.c")), QByteArray("/* prog.c of paper 7 */\r\n"));
}

TEST_F(TestDirectoryTest, TheNameFromTheTicketMustBeAPlainName)
{
    makeArchive(7);
    // ".." would lead out of HOLVA, "24/2573" is a path of two parts, and an empty name would mean
    // HOLVA itself.
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("24/2573"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        // The three rounds share one fixture, so the message of the round before has to go for the
        // count of one to hold.
        dialogs.messages.clear();
        EXPECT_FALSE(prepare(7, {}, name));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Quillex.conf")));
    }
    EXPECT_TRUE(holvaEntries().isEmpty());
}

namespace {

// Sets times in whole seconds, so a test need not wait for the clock to move. utimensat takes the
// access time first and the write time second.
void setTimes(const QString& path, qint64 accessed, qint64 written)
{
    const timespec times[2] = {{accessed, 0}, {written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

// Pairs each listed file with the mark that follows from its time at the unpack and its time now.
std::vector<simulator::MarkedFile> marked(const platform::FolderWalk& walk, const QString& folder,
                                          const simulator::FileTimes& atUnpack)
{
    std::vector<simulator::MarkedFile> files;
    for (const QString& name : simulator::candidateFiles(walk, folder))
        files.push_back(
            {name, simulator::doneMark(atUnpack, name, simulator::lastWriteTime(folder + u'/' + name))});
    return files;
}

// The captions a menu starts from; a slot for which no file is found keeps this one.
std::array<QString, 3> fresh()
{
    return {simulator::newProjectCaption(), simulator::newProjectCaption(), simulator::newProjectCaption()};
}

}  // namespace

TEST_F(TestDirectoryTest, DoneMarksByLastWriteTime)
{
    const QString folder = candidate();
    for (const char* n : {"blank.c", "modi.c", "prog.c", "notes.txt"})
        write(folder + u'/' + QString::fromLatin1(n), "x");
    // Runs after the writes, which would otherwise leave the present time on the files.
    for (const char* n : {"blank.c", "modi.c", "prog.c", "notes.txt"})
        setTimes(folder + u'/' + QString::fromLatin1(n), 1000, 1000);
    const simulator::FileTimes atUnpack = simulator::folderFileTimes(walk, folder);
    ASSERT_EQ(atUnpack.size(), 4);

    // The access times differ on purpose, to show that they play no part: blank.c has a newer one
    // and stays not done, modi.c keeps the old one and is done because its write time went from
    // 1000 to 2000.
    setTimes(folder + QStringLiteral("/blank.c"), 5000, 1000);  // read only
    setTimes(folder + QStringLiteral("/modi.c"), 1000, 2000);   // saved
    setTimes(folder + QStringLiteral("/prog.c"), 9000, 2000);   // saved, then read
    const auto files = marked(walk, folder, atUnpack);
    const auto captions = simulator::answerMenuCaptions(QStringLiteral("CC"), files, fresh());
    EXPECT_EQ(captions[0], QStringLiteral("blank.c（未做题）"));
    EXPECT_EQ(captions[1], QStringLiteral("modi.c（已做题）"));
    EXPECT_EQ(captions[2], QStringLiteral("prog.c（已做题）"));

    // A file created after the unpack is worked on; one whose time cannot be read is not.
    write(folder + QStringLiteral("/Blank2.c"), "y");
    // The same time as the other files had at the unpack, so the done mark can come only from the
    // name being absent in atUnpack.
    setTimes(folder + QStringLiteral("/Blank2.c"), 1000, 1000);
    EXPECT_EQ(simulator::doneMark(atUnpack, QStringLiteral("Blank2.c"),
                                  simulator::lastWriteTime(folder + QStringLiteral("/Blank2.c"))),
              QStringLiteral("（已做题）"));
    EXPECT_EQ(simulator::doneMark(atUnpack, QStringLiteral("gone.c"), std::nullopt),
              QStringLiteral("（未做题）"));
    // Name order without regard to case; subfolders are not looked into.
    QDir().mkpath(folder + QStringLiteral("/Debug"));
    // Byte order would put Blank2.c first, as "B" sorts before "b". Without regard to case the dot
    // of blank.c is compared with the "2", and the dot is lower.
    EXPECT_EQ(simulator::candidateFiles(walk, folder), fileNames("blank.c Blank2.c modi.c notes.txt prog.c"));
}

TEST(AnswerMenu, CaptionsBySubject)
{
    const QString done = QStringLiteral("（已做题）");
    const QString notDone = QStringLiteral("（未做题）");
    // In the CC row BLANK.C matches in spite of its case and is shown in lower case, extra.c is
    // passed over, and prog.cpp does not stand in for prog.c, so the third slot keeps its starting
    // caption. In the CA row modi1.cpp takes the first slot although blank2.CPP comes before it,
    // and names keep their spelling.
    const struct {
        const char* code;
        // Given in name order without regard to case, as candidateFiles returns them.
        std::vector<simulator::MarkedFile> files;
        // For VB and VF the first caption starts the development program, whatever files the
        // folder holds.
        std::array<QString, 3> captions;
    } cases[] = {
        {"CC",
         {{QStringLiteral("BLANK.C"), done},
          {QStringLiteral("extra.c"), done},
          {QStringLiteral("modi.c"), notDone},
          {QStringLiteral("prog.cpp"), done}},
         {QStringLiteral("blank.c（已做题）"), QStringLiteral("modi.c（未做题）"),
          simulator::newProjectCaption()}},
        {"CA",
         {{QStringLiteral("blank2.CPP"), notDone},
          {QStringLiteral("modi1.cpp"), done},
          {QStringLiteral("other4.cpp"), done},
          {QStringLiteral("prog3.cpp"), notDone},
          {QStringLiteral("x.c"), done}},
         {QStringLiteral("modi1.cpp（已做题）"), QStringLiteral("blank2.CPP（未做题）"),
          QStringLiteral("prog3.cpp（未做题）")}},
        {"SJ",
         {{QStringLiteral("a.c"), notDone},
          {QStringLiteral("b.C"), done},
          {QStringLiteral("readme.txt"), done}},
         {QStringLiteral("b.C（已做题）"), simulator::newProjectCaption(), simulator::newProjectCaption()}},
        {"VB",
         {{QStringLiteral("form1.frm"), done}},
         {QStringLiteral("启动 Visual Basic 6.0"), simulator::newProjectCaption(),
          simulator::newProjectCaption()}},
        {"VF",
         {{QStringLiteral("a.prg"), done}},
         {QStringLiteral("启动 Visual FoxPro 6.0"), simulator::newProjectCaption(),
          simulator::newProjectCaption()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto captions = simulator::answerMenuCaptions(QString::fromLatin1(c.code), c.files, fresh());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(captions[i], c.captions[i]) << i;
    }
}
