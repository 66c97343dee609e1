/*
 * Checks how the extraction routine answers each status of the archive library, which entries it
 * extracts and to where, and which names and destinations it refuses. The library and the message
 * boxes are fakes: a test scripts the backend's entries and statuses, runs the routine once, then
 * reads the calls, processed names and messages recorded. Statuses that are fatal show as the
 * program being ended, which the harness turns into a result. The destination folders are real
 * ones in temporary folders, since the routine makes them on disk. Cases get a harness of their
 * own, so nothing recorded carries over.
 */
#include "archive/CompressModule.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeArchiveBackend.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using archive::CompressModule;
using platform::MsgIcon;
namespace st = archive::status;

namespace {

// The error messages quote this path, and mode 3 goes by the name in it: it holds no "Answer", so
// that mode extracts nothing from it.
const QString kQuestion = QStringLiteral("/prog/TOPRAR/T007Question.KZP");

// The routine makes the destination folder before its first entry: a scratch one.
const QTemporaryDir& scratch()
{
    // Made on the first call, so it is ready for kDest, which is initialised at namespace scope,
    // and removed when the program exits.
    static const QTemporaryDir dir;
    return dir;
}
// Ends in a slash: the expected names are this text with the entry's path put straight behind it.
const QString kDest = scratch().filePath(QStringLiteral("HOLVA/00000000/"));

// The module refers to the other members and its callback captures this, so a harness has to stay
// where it was made and must not be copied or moved.
struct Harness {
    explicit Harness(const platform::FolderWalk* walk = nullptr) : folders(walk) {}

    fakes::FakeArchiveBackend backend;
    fakes::FakeDialogs dialogs;
    // Read through the callback, so a test can set it after the module has been built.
    int keepFilesMode = 0;
    // Handed to the module when the harness is built; setting it later has no effect there, hence
    // the constructor argument. Null means that no folder walk is given.
    const platform::FolderWalk* folders = nullptr;
    // Has to stay the last member, as its initialiser uses those above.
    CompressModule module{{backend, dialogs, QStringLiteral("PW-123"), [this] { return keepFilesMode; }, folders}};

    // Runs the routine; true when it ended the program.
    bool run(const QString& dest = kDest, const QString& archivePath = kQuestion, bool* extracted = nullptr)
    {
        // extracted is written only when the routine returns. If the program is ended, it keeps
        // the caller's value, so callers start it with the opposite of what they expect.
        return fakes::endsProgram([&] {
            const bool result = module.ExtractArchive(dest, archivePath);
            if (extracted)
                *extracted = result;
        });
    }

    // Checks caption and icon of every message on the way, so it fits only runs in which no other
    // kind of box is expected.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const auto& m : dialogs.messages) {
            EXPECT_EQ(m.caption, QStringLiteral("Error"));
            EXPECT_EQ(m.icon, MsgIcon::Exclamation);
            texts << m.text;
        }
        return texts;
    }
};

}  // namespace

// Two statuses bring no message, Success and UnknownFormat; the others end the program after one
// message.
TEST(CompressModuleTest, OpenStatuses)
{
    struct Case {
        int status;
        QString message;  // empty: none, and the walk goes on
    };
    const Case cases[] = {
        {st::Success, {}},
        {st::NoMemory, QStringLiteral("Not enough memory")},
        {st::BadData, kQuestion + QStringLiteral(": archive header broken")},
        {st::BadArchive, kQuestion + QStringLiteral(" is not RAR archive")},
        {st::UnknownFormat, {}},
        {st::OpenError, QStringLiteral("Cannot open ") + kQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Harness h;
        h.backend.openResult = c.status;
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        const bool ended = h.run();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(ended);
            EXPECT_TRUE(h.dialogs.messages.empty());
            // A run that goes on must close the archive at its end.
            EXPECT_EQ(h.backend.calls.last(), QStringLiteral("close"));
            EXPECT_EQ(h.backend.password, QStringLiteral("PW-123"));
        } else {
            EXPECT_TRUE(ended);
            EXPECT_EQ(h.errorTexts(), QStringList{c.message});
            // After a failed open nothing more is asked of the library, not even the password or
            // close.
            EXPECT_EQ(h.backend.calls, QStringList{QStringLiteral("open")});
        }
        // UnknownFormat passes without a message, yet no entry is processed.
        EXPECT_EQ(h.backend.processedNames.size(), c.status == st::Success ? 1 : 0);
    }
}

// An empty text means that the status is passed over. With 12 on the first entry the program ends
// with "CRC error" and modi1.c is never reached; with 11 or 20 both entries are processed.
TEST(CompressModuleTest, ProcessStatuses)
{
    const std::pair<int, const char*> cases[] = {
        {11, ""},           {12, "CRC error"},        {13, "Bad volume"},
        {14, "Unknown archive format"},               {15, "Volume open error"},
        {16, "File create error"},                    {17, "File close error"},
        {18, "Read error"}, {19, "Write error"},      {20, ""},
    };
    for (const auto& [status, text] : cases) {
        SCOPED_TRACE(status);
        Harness h;
        // Only the first entry carries the status. The second is there to show whether the walk
        // went on.
        h.backend.entries = {{QStringLiteral("blank1.c"), status}, {QStringLiteral("modi1.c")}};
        const bool ended = h.run();
        const QString message = QString::fromUtf8(text);
        if (message.isEmpty()) {
            EXPECT_FALSE(ended);
            EXPECT_TRUE(h.dialogs.messages.empty());
            EXPECT_EQ(h.backend.processedNames,
                      (QStringList{kDest + QStringLiteral("blank1.c"), kDest + QStringLiteral("modi1.c")}));
        } else {
            EXPECT_TRUE(ended);
            EXPECT_EQ(h.errorTexts(), QStringList{message});
            EXPECT_EQ(h.backend.processedNames, QStringList{kDest + QStringLiteral("blank1.c")});
        }
    }
}

// endStatus is what the header call gives once the entries are used up. BadData there ends the
// program in mode 0, after the entry has been processed, but passes silently in mode 3, whether or
// not the archive is one that mode extracts.
TEST(CompressModuleTest, WalkEndingInBrokenHeader)
{
    {
        SCOPED_TRACE("mode 0");
        Harness h;
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        h.backend.endStatus = st::BadData;
        EXPECT_TRUE(h.run());
        EXPECT_EQ(h.backend.processedNames.size(), 1);
        EXPECT_EQ(h.errorTexts(), QStringList{QStringLiteral("File header broken")});
    }
    {
        SCOPED_TRACE("mode 3, question archive");
        Harness h;
        h.keepFilesMode = 3;
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        h.backend.endStatus = st::BadData;
        EXPECT_FALSE(h.run());
        EXPECT_TRUE(h.backend.processedNames.isEmpty());
        EXPECT_TRUE(h.dialogs.messages.empty());
        EXPECT_EQ(h.backend.calls.last(), QStringLiteral("close"));
    }
    {
        SCOPED_TRACE("mode 3, answer archive");
        Harness h;
        h.keepFilesMode = 3;
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        h.backend.endStatus = st::BadData;
        EXPECT_FALSE(h.run(kDest, QStringLiteral("/prog/TOPRAR/T007Answer.KZP")));
        EXPECT_EQ(h.backend.processedNames.size(), 1);
        EXPECT_TRUE(h.dialogs.messages.empty());
    }
    {
        SCOPED_TRACE("other end statuses pass");
        Harness h;
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        // Not every bad status counts at this point: BadArchive ends the walk as quietly as a
        // normal end, even in mode 0.
        h.backend.endStatus = st::BadArchive;
        EXPECT_FALSE(h.run());
        EXPECT_TRUE(h.dialogs.messages.empty());
    }
}

// Mode 3 looks for "Answer" in exactly this case: answer and ANSWER do not match, while the
// extension may be .KZP or .kzp. Modes 0 and 1 extract the question archive as well.
TEST(CompressModuleTest, KeepFilesModeExtractsOnlyAnswerArchives)
{
    const std::tuple<int, const char*, bool> cases[] = {
        {3, "/prog/TOPRAR/T007Answer.KZP", true},
        {3, "/prog/TOPRAR/T007Answer.kzp", true},
        {3, "/prog/TOPRAR/T007answer.KZP", false},
        {3, "/prog/TOPRAR/T007ANSWER.KZP", false},
        {3, "/prog/TOPRAR/T007Question.KZP", false},
        {0, "/prog/TOPRAR/T007Question.KZP", true},
        {1, "/prog/TOPRAR/T007Question.KZP", true},
    };
    for (const auto& [mode, path, extracted] : cases) {
        SCOPED_TRACE(path);
        SCOPED_TRACE(mode);
        Harness h;
        h.keepFilesMode = mode;
        h.backend.entries = {{QStringLiteral("blank1.c")}, {QStringLiteral("modi1.c")}};
        EXPECT_FALSE(h.run(kDest, QString::fromUtf8(path)));
        EXPECT_EQ(h.backend.processedNames.size(), extracted ? 2 : 0);
        // Two entries and the call that finds the end make three. The count is the same when
        // nothing is extracted, so skipped entries are still walked through.
        EXPECT_EQ(h.backend.calls.count(QStringLiteral("header")), 3);
        EXPECT_TRUE(h.dialogs.messages.empty());
    }
}

TEST(CompressModuleTest, CommentShownBeforeAnyEntry)
{
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        Harness h;
        h.keepFilesMode = mode;
        h.backend.comment = QStringLiteral("第7套 set comment").toUtf8();
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        // 99 stands for "no entry processed yet" and cannot be mistaken for the 0 or 1 boxes
        // expected.
        size_t boxesAtFirstProcess = 99;
        h.backend.onProcess = [&] {
            if (boxesAtFirstProcess == 99)
                boxesAtFirstProcess = h.dialogs.messages.size();
        };
        EXPECT_FALSE(h.run());
        ASSERT_EQ(h.dialogs.messages.size(), 1u);
        EXPECT_EQ(h.dialogs.messages[0].text, QStringLiteral("第7套 set comment"));
        EXPECT_EQ(h.dialogs.messages[0].caption, QStringLiteral("Comment"));
        EXPECT_EQ(h.dialogs.messages[0].icon, MsgIcon::Information);
        // In mode 0 the comment box was up before the first entry. In mode 3 the question archive
        // is skipped, so the hook never runs and 99 remains, although the comment was shown all
        // the same.
        EXPECT_EQ(boxesAtFirstProcess, mode == 0 ? 1u : 99u);
    }
}

// Backslashes in an entry name become slashes below the destination. An archive without entries is
// no error: it is opened, given the password, asked for one header and closed.
TEST(CompressModuleTest, DestinationNamesAndEmptyArchive)
{
    Harness h;
    h.backend.entries = {{QStringLiteral("src\\main.c")}, {QStringLiteral("prog1.c")}};
    EXPECT_FALSE(h.run());
    EXPECT_EQ(h.backend.openedPath, kQuestion);
    EXPECT_EQ(h.backend.processedNames,
              (QStringList{kDest + QStringLiteral("src/main.c"), kDest + QStringLiteral("prog1.c")}));

    Harness empty;
    EXPECT_FALSE(empty.run());
    EXPECT_TRUE(empty.backend.processedNames.isEmpty());
    EXPECT_TRUE(empty.dialogs.messages.empty());
    EXPECT_EQ(empty.backend.calls,
              (QStringList{QStringLiteral("open"), QStringLiteral("password"), QStringLiteral("header"),
                           QStringLiteral("close")}));
}

// One refused name ends the whole run. The good entry before it has been processed by then, and
// the refused one never gets to the library.
TEST(CompressModuleTest, UnsafeEntryNamesAreNeverProcessed)
{
    const char* names[] = {"../evil.c", "..\\evil.c", "a/../../evil.c", "/etc/evil.c", "", "/"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Harness h;
        h.backend.entries = {{QStringLiteral("blank1.c")}, {QString::fromUtf8(name)}};
        EXPECT_TRUE(h.run());
        EXPECT_EQ(h.errorTexts(), QStringList{QStringLiteral("File create error")});
        EXPECT_EQ(h.backend.processedNames, QStringList{kDest + QStringLiteral("blank1.c")});
    }
}

// No value means the name is refused, while an empty path is allowed and stands for the
// destination itself, as for "./". A ".." part is refused even where the path would stay inside,
// as in "a/../x.c".
TEST(CompressModuleTest, EntryPaths)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"real/x.c", QStringLiteral("real/x.c")},
        {"sub\\x.c", QStringLiteral("sub/x.c")},
        {"./a//b/./x.c", QStringLiteral("a/b/x.c")},
        {"T007Que/", QStringLiteral("T007Que")},
        {"./", QString()},
        {"../x.c", std::nullopt},
        {"a/../x.c", std::nullopt},
        {"a\\..\\x.c", std::nullopt},
        {"/etc/x.c", std::nullopt},
        {"\\x.c", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CompressModule::entryPath(QString::fromUtf8(name)), path);
    }
}

// The destination is a link to another folder when the run starts. The routine must put a real
// folder in its place, leaving the link's target and the file in it untouched.
TEST(CompressModuleTest, DestinationIsAlwaysARealFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile mine(outside + QStringLiteral("/mine.txt"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    const QString place = tmp.filePath(QStringLiteral("HOLVA/00000000"));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("HOLVA"))));
    // The parent HOLVA has to exist before the link can be made in it.
    ASSERT_TRUE(QFile::link(outside, place));

    Harness h;
    h.backend.entries = {{QStringLiteral("blank1.c")}};
    bool extracted = false;
    EXPECT_FALSE(h.run(place + u'/', kQuestion, &extracted));
    EXPECT_TRUE(extracted);
    EXPECT_FALSE(QFileInfo(place).isSymLink());
    EXPECT_TRUE(QFileInfo(place).isDir());
    EXPECT_EQ(h.backend.processedNames, QStringList{place + QStringLiteral("/blank1.c")});
    // mine.txt still being the only file shows both that the old target was not emptied and that
    // nothing was put into it.
    EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList{QStringLiteral("mine.txt")});
}

// Unlike the fatal statuses, a refused destination does not end the program: the routine shows one
// message and returns false.
TEST(CompressModuleTest, DestinationOutsideTheWalksFoldersIsRefused)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString holva = tmp.filePath(QStringLiteral("HOLVA"));
    ASSERT_TRUE(QDir().mkpath(holva));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("outside"))));
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("outside")), holva + QStringLiteral("/via")));
    // HOLVA is the only folder this walk covers; outside lies beside it.
    const platform::FolderWalk walk({{platform::localPath(holva), {}}});
    struct Case {
        QString destination;
        QStringList calls;  // what the routine asked of the library
    };
    // The first path climbs out by its dots: 12/.. is HOLVA again and the next .. is its parent.
    // It and the second are refused before the archive is opened, so no calls are recorded. The
    // third is noticed only after the first header, and the archive must still be closed.
    const Case cases[] = {
        {holva + QStringLiteral("/12/../../"), {}},
        {tmp.filePath(QStringLiteral("outside/")), {}},
        // Below HOLVA by name, but reached only through a link: found out when the folder is made.
        {holva + QStringLiteral("/via/36012347/"),
         {QStringLiteral("open"), QStringLiteral("password"), QStringLiteral("header"), QStringLiteral("close")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        Harness h(&walk);
        h.backend.entries = {{QStringLiteral("blank1.c")}};
        // Starts as true, so the false checked below can only have come from the routine's return
        // value.
        bool extracted = true;
        EXPECT_FALSE(h.run(c.destination, kQuestion, &extracted));
        EXPECT_FALSE(extracted);
        ASSERT_EQ(h.dialogs.messages.size(), 1u);
        EXPECT_EQ(h.dialogs.messages[0].text, platform::outsideFolderText(c.destination));
        EXPECT_EQ(h.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
        EXPECT_EQ(h.backend.calls, c.calls);
        EXPECT_TRUE(h.backend.processedNames.isEmpty());
    }
    // Nothing may have been made through the link either, such as the folder 36012347 of the third
    // case.
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("outside"))).isEmpty());
}
