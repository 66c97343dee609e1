/*
 * Checks how the data files in the program folder are read: a good file fills the program state,
 * while a damaged, oversized or missing one is refused with a message or an error. The tables of
 * cases write their bytes into a fresh StateFixture, call one reader and compare the resulting
 * state or the recorded dialogs. endsWithDataFileMessage turns a program end into a plain result,
 * so the same loop can cover accepted and refused files. Good files come from the makers in
 * state::datafiles, and many of the bad ones are those same bytes with one place changed.
 */
#include "StateFixture.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeRandom.h"
#include "fakes/SpecialFiles.h"
#include "platform/Cp936.h"
#include "state/DataFiles.h"
#include "state/tongGuanMode.h"

#include <functional>

using namespace state::datafiles;

namespace {

// Runs a reader that ends the program on a bad file; true when it ended
// after showing the data-file message.
template <typename F>
bool endsWithDataFileMessage(StateFixture& fx, F&& reader)
{
    // Has to exist before the reader runs, since the catch below relies on a program end arriving
    // as ProgramEnded.
    fakes::EndProgramGuard guard;
    try {
        reader();
    } catch (const platform::ProgramEnded&) {
        EXPECT_EQ(fx.dialogs.messages.size(), 1u);
        // EXPECT_EQ records a failure but carries on, so the list may still be empty here, and
        // back() on an empty list is undefined.
        if (fx.dialogs.messages.empty())
            return false;
        const auto& box = fx.dialogs.messages.back();
        EXPECT_EQ(box.text, QStringLiteral("加密文件数据出错，请重新安装！"));
        EXPECT_EQ(box.caption, QStringLiteral("拒绝"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
        return true;
    }
    // A reader that returns normally must have shown nothing, so a good file that brings up a
    // message fails too.
    EXPECT_TRUE(fx.dialogs.messages.empty());
    return false;
}

// The letter stands at index 3, the first part at 7 to 12 and the second part at 18 to 27. The
// default parts give the ticket number 1234567890123456.
QByteArray level(char letter, const QByteArray& first = "123456", const QByteArray& second = "7890123456")
{
    return makeLevelFile(letter, first, second);
}

}  // namespace

TEST(LevelFile, ReadsOrRefusesAsTheTableSays)
{
    // Indexes 0, 5, 16 and 29 lie in four different markers, outside the letter and both ticket
    // parts, so each copy breaks one marker and nothing else.
    QByteArray wrongHead = level('T');
    wrongHead[0] = 'X';
    QByteArray wrongSecond = level('T');
    wrongSecond[5] = 'X';
    QByteArray wrongThird = level('T');
    wrongThird[16] = 'X';
    QByteArray wrongTail = level('T');
    wrongTail[29] = 'X';

    // The four texts are compared only when accepted is true; refused cases leave them empty.
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nothing: no file
        bool accepted;
        QString code;
        QString ticket;
        QString title;
        QString ide;
    };
    // The first part is read as a number and written back without leading zeros, then the second
    // part is appended as text. So "012345" gives 12345 and the ticket 123457890123456, "abcdef"
    // gives 0, and "12 34 " loses its blanks and gives 1234. The file must be exactly 30 bytes
    // long, which is why even a trailing line end is refused.
    const Case cases[] = {
        {"valid", level('T'), true, QStringLiteral("T"), QStringLiteral("1234567890123456"),
         QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
        {"one leading zero gives 15 characters", level('T', "012345"), true, QStringLiteral("T"),
         QStringLiteral("123457890123456"), QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
        {"six non-digits give 0", level('T', "abcdef"), true, QStringLiteral("T"), QStringLiteral("07890123456"),
         QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
        {"ticket digits with blanks", level('T', "12 34 "), true, QStringLiteral("T"),
         QStringLiteral("12347890123456"), QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
        {"second part taken as it is", level('T', "123456", "AB CD-efgh"), true, QStringLiteral("T"),
         QStringLiteral("123456AB CD-efgh"), QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
        {"A has no tool", level('A'), true, QStringLiteral("A"), QStringLiteral("1234567890123456"),
         QStringLiteral("二级 Access"), QString()},
        {"O has no tool", level('O'), true, QStringLiteral("O"), QStringLiteral("1234567890123456"),
         QStringLiteral("一级 MS Office"), QString()},
        {"L has no tool", level('L'), true, QStringLiteral("L"), QStringLiteral("1234567890123456"),
         QStringLiteral("一级B"), QString()},
        {"letter outside the profile", level('Z'), false, {}, {}, {}, {}},
        {"lower-case letter", level('t'), false, {}, {}, {}, {}},
        {"wrong head marker", wrongHead, false, {}, {}, {}, {}},
        {"wrong second marker", wrongSecond, false, {}, {}, {}, {}},
        {"wrong third marker", wrongThird, false, {}, {}, {}, {}},
        {"wrong tail marker", wrongTail, false, {}, {}, {}, {}},
        {"29 characters", level('T').remove(20, 1), false, {}, {}, {}, {}},
        {"31 characters", level('T').insert(20, 'x'), false, {}, {}, {}, {}},
        {"31 with a line end", level('T') + "\n", false, {}, {}, {}, {}},
        {"30 then CR LF", level('T') + "\r\n", false, {}, {}, {}, {}},
        {"empty", QByteArray(), false, {}, {}, {}, {}},
        {"missing", std::nullopt, false, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps messages and loaded fields of one case out of the next;
        // the helper expects exactly one message.
        StateFixture fx;
        // An empty array still writes a file of zero bytes, while nullopt writes no file at all.
        if (c.file)
            fx.write(QStringLiteral("data/GenerLevel.dat"), *c.file);
        const bool ended = endsWithDataFileMessage(fx, [&] { fx.module.LoadLevelFile(); });
        EXPECT_EQ(ended, !c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(fx.module.SubjectCode, c.code);
        EXPECT_EQ(fx.module.TicketNumber, c.ticket);
        EXPECT_EQ(fx.module.SubjectTitle, c.title);
        EXPECT_EQ(fx.module.IdeName, c.ide);
    }
}

TEST(LevelFile, ReadingTwiceLeavesTheSameStateAndNamesMatchWithoutCase)
{
    StateFixture fx;
    // "000042" shrinks to 42, so the ticket becomes 42 followed by 7890123456. The folder and file
    // names differ in case from those in the table test and must still be found.
    fx.write(QStringLiteral("Data/generlevel.DAT"), level('T', "000042"));
    fx.module.LoadLevelFile();
    // A copy taken between the two loads, so a second load that appended to a field instead of
    // replacing it would show up.
    const state::ProgramState first = fx.module;
    fx.module.LoadLevelFile();
    EXPECT_EQ(fx.module.SubjectCode, first.SubjectCode);
    EXPECT_EQ(fx.module.SubjectTitle, first.SubjectTitle);
    EXPECT_EQ(fx.module.IdeName, first.IdeName);
    EXPECT_EQ(fx.module.TicketNumber, QStringLiteral("427890123456"));
    EXPECT_TRUE(fx.dialogs.messages.empty());

    // Set to a non-zero value first, otherwise the check for 0 after reset() could not fail.
    fx.module.TopicID = 9;
    fx.module.reset();
    EXPECT_TRUE(fx.module.SubjectCode.isEmpty());
    EXPECT_EQ(fx.module.TopicID, 0);
}

TEST(PaperCountFile, CheckIsSharedByEveryReader)
{
    const QByteArray valid = makePaperCountFile("30");
    QByteArray countChanged = valid;
    countChanged[5] = '4';  // "40" with the check of 30
    QByteArray tailChanged = valid;
    tailChanged[tailChanged.size() - 1] = 'X';
    QByteArray headChanged = valid;
    headChanged[0] = 'X';

    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        // No value means that the loader must end the program.
        std::optional<qint16> count;
    };
    // The count stands between the head marker and AA, its check between AA and the tail. For 30
    // the check is 3229, and "32 29" reads as the same number. The count 40000 carries a matching
    // check, but it exceeds 32767, the largest qint16, so the loader still refuses it.
    const Case cases[] = {
        {"valid", valid, 30},
        {"one count digit changed", countChanged, std::nullopt},
        {"empty count", QByteArray(kCountHead) + "AA" + "3019" + kCountTail, std::nullopt},
        {"AA right after the marker", QByteArray(kCountHead) + "AA30AA3229" + kCountTail, std::nullopt},
        {"trailing CR LF", valid + "\r\n", std::nullopt},
        {"wrong head", headChanged, std::nullopt},
        {"wrong tail", tailChanged, std::nullopt},
        {"no separator", QByteArray(kCountHead) + "303229" + kCountTail, std::nullopt},
        {"check with blanks still reads", QByteArray(kCountHead) + "30AA 32 29" + kCountTail, 30},
        {"count beyond 16 bits", makePaperCountFile("40000"), std::nullopt},
        {"missing file", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture fx;
        if (c.file)
            fx.write(QStringLiteral("data/GenerCodePen.dat"), *c.file);
        const bool ended = endsWithDataFileMessage(fx, [&] { fx.module.LoadPenPaperCount(); });
        EXPECT_EQ(ended, !c.count.has_value());
        if (c.count) {
            EXPECT_EQ(fx.module.PenPaperCount, *c.count);
        }
    }
}

TEST(PaperCountFile, CheckIsExactForLongCounts)
{
    // Far beyond 64 bits: the check must neither overflow nor round.
    const QByteArray count = "98765432109876543210987654321";
    const QByteArray file = makePaperCountFile(count);
    // The count comes back as its bytes and not as a number, so all 29 digits survive.
    EXPECT_EQ(checkPaperCountFile(file), count);
    QByteArray off = file;
    const qsizetype sep = off.indexOf("AA");
    // Picking the new digit by the old one guarantees a change: this count ends in 1, so it
    // becomes 2, and a difference of one in 29 digits must be noticed.
    off[sep - 1] = off[sep - 1] == '1' ? '2' : '1';  // last count digit changed
    EXPECT_FALSE(checkPaperCountFile(off).has_value());
    EXPECT_FALSE(checkPaperCountFile(QByteArray(kCountHead) + "-5AA-32" + kCountTail).has_value());
    // The other readers take the field from the tier file the same way.
    StateFixture fx;
    fx.write(QStringLiteral("data/GenerCodeOper.dat"), makePaperCountFile(makeTierCountField(9, 8, 13)));
    EXPECT_EQ(fx.module.readPaperCountFile(operCountFilePath()), QByteArray("112981" "3"));
    // A missing file gives no value here and leaves the program running, whereas LoadPenPaperCount
    // ends the program for the same cause.
    EXPECT_FALSE(fx.module.readPaperCountFile(QStringLiteral("data\\none.dat")).has_value());
}

TEST(PaperCountFile, PastPapersFollowTheRegularOnes)
{
    StateFixture fx;
    fx.write(QStringLiteral("data/GenerCodepen.dat"), makePaperCountFile("12"));
    fx.module.LoadPenPaperCount();
    fx.module.FillYearPaperNames();
    // Filling in the past papers must leave the loaded count at 12; their names are kept apart in
    // YearPaperNames.
    EXPECT_EQ(fx.module.PenPaperCount, 12);
    EXPECT_EQ(fx.module.YearPaperNames[1], QStringLiteral("2008年4月真卷"));
    EXPECT_EQ(fx.module.YearPaperNames[5], QStringLiteral("2010年3月真卷"));
}

// A named pipe, a link to an endless device or an otherwise good file above
// the cap, standing where a data file or the configuration file should be,
// reads at once as a damaged or missing file and brings that file's message.
TEST(DataFiles, SpecialFilesReadAsDamagedOrMissing)
{
    using platform::filecap::kDataFile;
    const QByteArray settings =
        "DatabasePassword=plumbo\nArchivePassword=a\nTeacherRedoCode=1\nTeacherRedrawCode=2\n";
    struct Reader {
        const char* name;
        QString relative;
        qint64 cap;
        // Valid contents for this reader, so that an oversized file is refused for its size and
        // not for what it holds.
        QByteArray good;
        // Returns void because the ASSERT_ macros leave the enclosing function with a plain
        // return.
        std::function<void(StateFixture&)> refuses;
    };
    const Reader readers[] = {
        {"level file", QStringLiteral("data/GenerLevel.dat"), kDataFile, level('T'),
         [](StateFixture& fx) {
             EXPECT_TRUE(endsWithDataFileMessage(fx, [&] { fx.module.LoadLevelFile(); }));
         }},
        {"written-paper count", QStringLiteral("data/GenerCodePen.dat"), kDataFile, makePaperCountFile("30"),
         [](StateFixture& fx) {
             EXPECT_TRUE(endsWithDataFileMessage(fx, [&] { fx.module.LoadPenPaperCount(); }));
         }},
        {"on-machine paper count", QStringLiteral("data/GenerCodeOper.dat"), kDataFile,
         makePaperCountFile(makeTierCountField(9, 8, 13)),
         [](StateFixture& fx) {
             fakes::ScriptedRandom random;
             fx.module.OperMode = 1;
             // Drawing a paper does not end the program on a bad file: it shows the message and
             // returns 0.
             EXPECT_EQ(fx.module.DrawRandomPaper(random), 0);
             ASSERT_EQ(fx.dialogs.messages.size(), 1u);
             EXPECT_EQ(fx.dialogs.messages[0].text, dataFileMessage());
         }},
        {"tier file", QStringLiteral("data/GenerCodeOper.dat"), kDataFile,
         makePaperCountFile(makeTierCountField(9, 8, 13)),
         [](StateFixture& fx) {
             const auto mode = state::tongGuanMode::create(fx.module);
             // Here the failure comes back as an error code, and the caller decides what to do
             // with it.
             ASSERT_FALSE(mode.ok());
             EXPECT_EQ(mode.error().code, state::tongGuanMode::TierFileUnreadable);
         }},
        {"configuration", QStringLiteral("Tarvo.conf"), platform::filecap::kSettings, settings,
         [](StateFixture& fx) {
             EXPECT_TRUE(fakes::endsProgram([&] { fx.module.requireSettings(); }));
             ASSERT_EQ(fx.dialogs.messages.size(), 1u);
             // The good settings do contain DatabasePassword, so a message calling it missing
             // shows that nothing was taken from the file.
             EXPECT_EQ(fx.dialogs.messages[0].text,
                       QStringLiteral("配置文件“%1”中缺少设置 DatabasePassword，请重新安装！")
                           .arg(fx.dir.filePath(QStringLiteral("Tarvo.conf"))));
             EXPECT_EQ(fx.dialogs.messages[0].caption, dataFileCaption());
         }},
    };
    for (const Reader& r : readers) {
        for (const auto& c : fakes::specialFileCases()) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            StateFixture fx;
            fakes::readSpecialFile(fx.dir.filePath(r.relative), c.kind, r.cap, r.good,
                                   [&] { r.refuses(fx); });
        }
    }
}
