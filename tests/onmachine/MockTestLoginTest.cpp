/*
 * Pins the mock test from the ticket check to the opening of the notice, together with the texts
 * and rules around it. MockTestLogin is driven as a state machine: pressLogin() first takes a
 * ticket, then, in the first or second login state, the teacher's code, and after that tick()
 * steps through the drawing texts. The stored value of an earlier test decides between the two
 * login states and supplies the set and the seconds for a redo. The tests read the outcome from
 * the returned Result, the module's fields and the recorded boxes.
 */
#include "MockTestFixture.h"
#include "onmachine/MockTestLogin.h"
#include "onmachine/MockTestRules.h"
#include "onmachine/SetNames.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>
#include <set>

using onmachine::MockTestLogin;
using platform::MsgAnswer;
using Result = onmachine::MockTestLogin::Result;
using State = onmachine::MockTestLogin::State;

namespace {

// The question lists as the notice shows them, blanks written out.
const char16_t kListT[] =
    u"\r\n"
    u"\r\n"
    u"    1.程序填空题                                  （本题30分）\r\n"
    u"    2.程序改错题                                  （本题30分）\r\n"
    u"    3.程序设计题                                  （本题40分）";
const char16_t kListN[] =
    u"\r\n"
    u"    上机操作题包括:\r\n"
    u"    1.程序题                                       （本题30分）";
// The uneven parts belong to the expected text: five blanks before item 1 where the others have
// four, and a blank at the end of item 4. Tidying them would break the comparison.
const char16_t kListO[] =
    u"\r\n"
    u"    考试题型如下  :\r\n"
    u"     1.选择题（每小题 1 分）                             （本题20分）\r\n"
    u"    2.Windows基本操作                                  （本题10分）\r\n"
    u"    3.汉字录入题                                       （本题10分）\r\n"
    u"    4.字处理                                           （本题25分） \r\n"
    u"    5.电子表格                                         （本题15分）\r\n"
    u"    6.演示文稿                                         （本题10分）\r\n"
    u"    7.上网操作                                         （本题10分）\r\n"
    u"\r\n"
    u"    注意：考生必须在自己的文件夹下进行考试，否则会影响考试成绩！";
const char16_t kListOther[] =
    u"\r\n"
    u"    上机操作题包括:\r\n"
    u"    1.基本操作题                                  （本题30分）\r\n"
    u"    2.简单应用题                                  （本题40分）\r\n"
    u"    3.综合应用题                                  （本题30分）";

}  // namespace

TEST(MockTestNotice, QuestionListsCharacterForCharacter)
{
    // Each letter in codes is a subject of its own, so "NDI" stands for three subjects that share
    // one list.
    const struct {
        const char* codes;
        const char16_t* expected;
    } cases[] = {{"T", kListT}, {"NDI", kListN}, {"LO", kListO}, {"ABCPV", kListOther}};
    for (const auto& c : cases) {
        for (const char code : std::string(c.codes)) {
            SCOPED_TRACE(code);
            EXPECT_EQ(onmachine::NoticeQuestionList(QString(QLatin1Char(code))), QString::fromUtf16(c.expected));
        }
    }
    // With no subject code the function falls back to the general list instead of returning
    // nothing.
    EXPECT_EQ(onmachine::NoticeQuestionList(QString()), QString::fromUtf16(kListOther));
}

// Times from 1 to 5399 seconds are split into padded minutes and seconds: 309 = 5 * 60 + 9 gives
// 05分 09秒. Zero, negative values and anything from 5400 up show the full 90 minutes instead, in a
// text that has extra blanks around the numbers.
TEST(MockTestNotice, TimeText)
{
    const struct {
        qint32 seconds;
        const char16_t* text;
    } cases[] = {
        {309, u"剩余考试时间:   05分 09秒"},  {3599, u"剩余考试时间:   59分 59秒"},
        {61, u"剩余考试时间:   01分 01秒"},   {1, u"剩余考试时间:   00分 01秒"},
        {5399, u"剩余考试时间:   89分 59秒"}, {0, u"剩余考试时间:   90 分 00 秒"},
        {5400, u"剩余考试时间:   90 分 00 秒"}, {86400, u"剩余考试时间:   90 分 00 秒"},
        {-3, u"剩余考试时间:   90 分 00 秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(onmachine::NoticeTimeText(c.seconds), QString::fromUtf16(c.text));
    }
}

// An unknown code gives an empty name, and T and V share one. The stored value joins ticket, a
// literal "xxxx" and set number with hyphens; the login scenarios below read this same form back.
TEST(MockTestRules, CandidateNamesAndStoredValue)
{
    const struct {
        const char* code;
        const char16_t* name;
    } cases[] = {{"C", u"二级C++"},   {"T", u"Lintra"},        {"V", u"Lintra"},         {"B", u"二级VB"},
                 {"P", u"二级VF"},    {"A", u"二级Access"},    {"O", u"一级MS Office"}, {"L", u"一级B"},
                 {"D", u"三级数据库技术"}, {"N", u"三级网络技术"}, {"I", u"三级信息管理技术"}, {"X", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(onmachine::MockCandidateName(QString::fromLatin1(c.code)), QString::fromUtf16(c.name)) << c.code;
    EXPECT_EQ(onmachine::TestOperValue(QStringLiteral("3601021700012347"), 17),
              QStringLiteral("3601021700012347-xxxx-17"));
}

TEST(MockTestRules, LevelOneSubjectsKeepTheirTestApart)
{
    MockTestState fx;
    fx.module->SubjectCode = QStringLiteral("O");
    onmachine::SaveStoredTestValue(*fx.module, QStringLiteral("a-xxxx-1"));
    EXPECT_EQ(fx.module->GetOfficeTestTopicID(), QStringLiteral("a-xxxx-1"));
    // The other store still reads "0", the value it also gives when nothing was ever saved, so the
    // level one test has not spilled into it.
    EXPECT_EQ(fx.stored(), QStringLiteral("0"));
    EXPECT_EQ(onmachine::StoredTestValue(*fx.module), QStringLiteral("a-xxxx-1"));
}

TEST(MockTestDraw, TakesASetAmongTheTieredSets)
{
    MockTestState fx;
    fx.random.value = 17;
    EXPECT_EQ(onmachine::drawTestSet(*fx.module, fx.random), 17);
    ASSERT_EQ(fx.random.asked.size(), 1u);
    // The upper bound is the sum of the three tiers, 10 + 10 + 10 = 30, and a draw asks the random
    // source just once.
    EXPECT_EQ(fx.random.asked[0], std::make_pair(1, 30));

    // Seeded: repeatable, always within 1..30, and spread over the range.
    std::set<int> seen;
    // Two generators with the same seed must draw the same set. As the seeds are fixed, the spread
    // checked after the loop is the same on each run and not a matter of luck.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        platform::SeededRandom a(seed);
        platform::SeededRandom b(seed);
        const auto drawn = onmachine::drawTestSet(*fx.module, a);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn, onmachine::drawTestSet(*fx.module, b));
        EXPECT_GE(*drawn, 1);
        EXPECT_LE(*drawn, 30);
        seen.insert(*drawn);
    }
    EXPECT_GT(seen.size(), 25u);

    // The scripted source would still deliver 17, so the empty result can only come from the
    // unreadable tier file.
    fx.write(QStringLiteral("data/GenerCodeOper.dat"), "garbage");
    EXPECT_FALSE(onmachine::drawTestSet(*fx.module, fx.random));
}

// One login from the ticket check through the teacher's code (when asked).
struct LoginCase {
    const char* name;
    QString ticket;
    // No value means that nothing is written to the store, which is a different start from a
    // written "0". Both must lead to a first login.
    std::optional<QString> stored;
    State afterTicket;
    QString code;
    Result afterCode;
    // This and the next two fields are the module's values after the code has been entered, not
    // after the ticket.
    qint32 topicId;
    qint16 keepFiles;
    qint32 remainSeconds;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << c.name;
}

class MockTestLoginScenario : public ::testing::TestWithParam<LoginCase> {};

TEST_P(MockTestLoginScenario, Runs)
{
    const LoginCase& c = GetParam();
    MockTestState fx;
    fx.module->TicketNumber = c.ticket;
    // These three start with values that no login step would choose, so the table can tell a field
    // that was set from one left alone: 99 survives a wrong code, and 77 survives wherever no
    // seconds are taken from the stored value.
    fx.module->TopicID = 99;
    fx.module->RemainSeconds = 77;
    fx.module->KeepFilesMode = 3;
    if (c.stored)
        fx.store(*c.stored);
    // The set that a redraw must end up with; the redo rows expect the stored number instead.
    fx.random.value = 23;

    MockTestLogin login(*fx.module, fx.random);
    login.open();
    // open() already clears the mode that was set to 3 above, so a 3 seen later was put there by
    // the redo.
    EXPECT_EQ(fx.module->KeepFilesMode, 0);
    EXPECT_EQ(login.candidateName(), QStringLiteral("Lintra"));

    // The identity is shown before any second-login message.
    size_t boxesAtConfirmation = 0;
    // The handler counts the boxes at the moment it is called. One box means that only the
    // identity question has been shown, so the second-login message comes after it.
    login.setConfirmedHandler([&] { boxesAtConfirmation = fx.dialogs.messages.size(); });
    const Result confirmed = login.pressLogin(c.ticket, QString());
    EXPECT_EQ(boxesAtConfirmation, 1u);
    EXPECT_EQ(login.state(), c.afterTicket);
    EXPECT_TRUE(login.confirmed());
    if (c.afterTicket == State::FirstLogin) {
        EXPECT_EQ(confirmed, Result::FirstLogin);
        EXPECT_EQ(fx.dialogs.messages.size(), 1u);
        // A first login drops the earlier set number at once, before any code is entered.
        EXPECT_EQ(fx.module->TopicID, 0);
    } else {
        EXPECT_EQ(confirmed, Result::SecondLogin);
        ASSERT_EQ(fx.dialogs.messages.size(), 2u);
        EXPECT_EQ(fx.dialogs.messages[1].text,
                  QStringLiteral("第二次登陆，请老师输入密码\r\n重新抽题密码为  “694”\r\n重复做题密码为  “319”"));
        EXPECT_EQ(fx.dialogs.messages[1].caption, QStringLiteral("Kavrin"));
        EXPECT_EQ(fx.dialogs.messages[1].icon, platform::MsgIcon::Information);
        EXPECT_EQ(fx.dialogs.messages[1].buttons, platform::MsgButtons::Ok);
    }

    // The second press passes no ticket, because from here on only the code counts. For a first
    // login the code is empty too.
    EXPECT_EQ(login.pressLogin(QString(), c.code), c.afterCode);
    // A wrong code leaves the state as it was, so the user can try again without repeating the
    // ticket.
    EXPECT_EQ(login.state(), c.afterCode == Result::StartDrawing ? State::Drawing : c.afterTicket);
    EXPECT_EQ(fx.module->TopicID, c.topicId);
    EXPECT_EQ(fx.module->KeepFilesMode, c.keepFiles);
    EXPECT_EQ(fx.module->RemainSeconds, c.remainSeconds);
    EXPECT_EQ(fx.module->ExamMode, 1);
    // Nothing is stored before the notice's start.
    EXPECT_EQ(fx.stored(), c.stored.value_or(QStringLiteral("0")));
}

// The shorter tickets are the beginnings of the longest one, so a comparison by prefix alone would
// confuse them.
const QString kT16 = QStringLiteral("3601021700012347");
const QString kT15 = QStringLiteral("360102170001234");
const QString kT10 = QStringLiteral("3601021700");

// A redo takes the set from the stored tail and sets the files mode to 3. The tail "-xxxx-12"
// gives set 12 and 0 seconds, "-7" gives set 7 and 0 seconds, and "-1234-5" gives set 5 with 1234
// seconds left. The stored ticket must match as a whole: 36010217001 starts with the ten-character
// ticket but belongs to somebody else. The wrong code is the redo code with one more character, so
// codes are compared in full as well.
INSTANTIATE_TEST_SUITE_P(
    Table, MockTestLoginScenario,
    ::testing::Values(
        LoginCase{"NoStoredValue", kT16, std::nullopt, State::FirstLogin, {}, Result::StartDrawing, 0, 0, 77},
        LoginCase{"StoredZero", kT16, QStringLiteral("0"), State::FirstLogin, {}, Result::StartDrawing, 0, 0, 77},
        LoginCase{"AnotherTicket", kT16, QStringLiteral("3601021700099999-xxxx-3"), State::FirstLogin, {},
                  Result::StartDrawing, 0, 0, 77},
        LoginCase{"RedoSameTicket", kT16, kT16 + QStringLiteral("-xxxx-7"), State::SecondLogin, QStringLiteral("319"),
                  Result::StartDrawing, 7, 3, 0},
        LoginCase{"RedoTicketOf15WithSet12", kT15, kT15 + QStringLiteral("-xxxx-12"), State::SecondLogin,
                  QStringLiteral("319"), Result::StartDrawing, 12, 3, 0},
        LoginCase{"RedoTicketOf10WithSet10", kT10, kT10 + QStringLiteral("-xxxx-10"), State::SecondLogin,
                  QStringLiteral("319"), Result::StartDrawing, 10, 3, 0},
        LoginCase{"TicketOf10IsNoPrefixOfALongerOne", kT10, QStringLiteral("36010217001-xxxx-5"), State::FirstLogin,
                  {}, Result::StartDrawing, 0, 0, 77},
        LoginCase{"RedoSimulatorForm", kT16, kT16 + QStringLiteral("-7"), State::SecondLogin, QStringLiteral("319"),
                  Result::StartDrawing, 7, 3, 0},
        LoginCase{"RedoSecondsInTail", kT16, kT16 + QStringLiteral("-1234-5"), State::SecondLogin,
                  QStringLiteral("319"), Result::StartDrawing, 5, 3, 1234},
        LoginCase{"Redraw", kT16, kT16 + QStringLiteral("-xxxx-7"), State::SecondLogin, QStringLiteral("694"),
                  Result::StartDrawing, 23, 0, 77},
        LoginCase{"WrongCode", kT16, kT16 + QStringLiteral("-xxxx-7"), State::SecondLogin, QStringLiteral("3190"),
                  Result::WrongCode, 99, 0, 77}),
    [](const ::testing::TestParamInfo<LoginCase>& row) { return std::string(row.param.name); });

// Neither a wrong ticket nor a No to the identity question leaves the ticket state, so the same
// login object can be used for the next attempt. The boxes add up over both presses, which is why
// the question is found at index 1.
TEST(MockTestLogin, WrongTicketAndDeclinedConfirmation)
{
    MockTestState fx;
    MockTestLogin login(*fx.module, fx.random);
    login.open();
    EXPECT_EQ(login.pressLogin(QStringLiteral("3601021700012348"), QString()), Result::WrongTicket);
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text,
              QStringLiteral("考号不正确，请重新输入考号！\r\n本模拟软件中考号为：3601021700012347"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin"));
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(login.state(), State::Ticket);

    fx.dialogs.answers = {MsgAnswer::No};
    EXPECT_EQ(login.pressLogin(MockTestState::ticket(), QString()), Result::NotConfirmed);
    ASSERT_EQ(fx.dialogs.messages.size(), 2u);
    const auto& question = fx.dialogs.messages[1];
    EXPECT_EQ(question.text, QStringLiteral("您输入的准考证号是：3601021700012347\r\n您的姓名是：Lintra\r\n"
                                            "您的身份证号是：1111111111111111\r\n请问是否正确？"));
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MsgIcon::Information);
    EXPECT_EQ(login.state(), State::Ticket);
    EXPECT_FALSE(login.confirmed());
}

// Sixteen characters are the longest text accepted, and they pass without a box. The seventeenth
// makes the function return true, which means refused, and shows the message.
TEST(MockTestLogin, TicketTextOver16CharactersIsRefused)
{
    MockTestState fx;
    MockTestLogin login(*fx.module, fx.random);
    login.open();
    EXPECT_FALSE(login.refuseTicketText(QStringLiteral("3601021700012347")));
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_TRUE(login.refuseTicketText(QStringLiteral("36010217000123470")));
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("请输入正确的准考证号"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin"));
}

// Leaving goes back one step at a time. From a confirmed login the first exit returns to the
// ticket and stays in the mock test; only the second one, from the ticket state, ends it and sets
// ExamMode to 0.
TEST(MockTestLogin, ExitsAndAnimation)
{
    MockTestState fx;
    MockTestLogin login(*fx.module, fx.random);
    login.open();
    login.pressLogin(MockTestState::ticket(), QString());
    EXPECT_EQ(login.pressExit(), Result::BackToTicket);
    EXPECT_EQ(login.state(), State::Ticket);
    EXPECT_FALSE(login.confirmed());
    EXPECT_EQ(fx.module->ExamMode, 1);
    EXPECT_EQ(login.pressExit(), Result::BackToMenu);
    EXPECT_EQ(fx.module->ExamMode, 0);

    // The exit above cleared the mode, so it is set again before open() starts the login afresh.
    fx.module->ExamMode = 1;
    login.open();
    login.pressLogin(MockTestState::ticket(), QString());
    EXPECT_EQ(login.pressLogin(QString(), QString()), Result::StartDrawing);
    // Once the drawing has started, both buttons do nothing and only tick() moves on. The three
    // ticks return three different steps, with the notice last.
    EXPECT_EQ(login.pressExit(), Result::None);
    EXPECT_EQ(login.pressLogin(QString(), QString()), Result::None);
    EXPECT_EQ(login.tick(), MockTestLogin::Tick::ShowDrawingText);
    EXPECT_EQ(login.tick(), MockTestLogin::Tick::ShowReadyText);
    EXPECT_EQ(login.tick(), MockTestLogin::Tick::OpenNotice);
    EXPECT_EQ(fx.module->ExamMode, 1);
}

// A redraw has to read the data files, so damage to them shows up only once the redraw code is
// entered.
TEST(MockTestLogin, RedrawGivesUpOnABadDataFile)
{
    // The first case is a valid file with two bytes added at its end, which must already fail the
    // check. The second is written as an empty file.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"paper count check", "data/GenerCodePen.dat", state::datafiles::makePaperCountFile("12") + "\r\n"},
        {"missing paper count", "data/GenerCodePen.dat", QByteArray()},
        {"tier file", "data/GenerCodeOper.dat", "KVRNPxyzAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MockTestState fx;
        fx.write(QString::fromLatin1(c.file), c.bytes);
        fx.store(MockTestState::ticket() + QStringLiteral("-xxxx-7"));
        MockTestLogin login(*fx.module, fx.random);
        login.open();
        login.pressLogin(MockTestState::ticket(), QString());
        EXPECT_EQ(login.pressLogin(QString(), QStringLiteral("694")), Result::DataFileFailed);
        // The three boxes are the identity question, the second-login message and then the error,
        // which ends the mock test.
        ASSERT_EQ(fx.dialogs.messages.size(), 3u);
        EXPECT_EQ(fx.dialogs.messages[2].text, QStringLiteral("加密文件数据出错，请重新安装！"));
        EXPECT_EQ(fx.dialogs.messages[2].caption, QStringLiteral("拒绝"));
        EXPECT_EQ(fx.dialogs.messages[2].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(fx.module->ExamMode, 0);
        EXPECT_EQ(fx.module->TopicID, 0);
        // Both files are checked before a set is drawn, so a bad file never uses up a random
        // number.
        EXPECT_TRUE(fx.random.asked.empty());
    }
}

TEST(MockTestLogin, TeacherCodesComeFromTheConfiguration)
{
    MockTestState fx({{state::tarvo_setting::TeacherRedoCode, QStringLiteral("5150")},
                      {state::tarvo_setting::TeacherRedrawCode, QStringLiteral("8080")}});
    // Set 4 is stored so that the login asks for a code at all, and so that the redo at the end
    // has a set to return to.
    fx.store(MockTestState::ticket() + QStringLiteral("-xxxx-4"));
    MockTestLogin login(*fx.module, fx.random);
    login.open();
    login.pressLogin(MockTestState::ticket(), QString());
    ASSERT_EQ(fx.dialogs.messages.size(), 2u);
    EXPECT_EQ(fx.dialogs.messages[1].text,
              QStringLiteral("第二次登陆，请老师输入密码\r\n重新抽题密码为  “8080”\r\n重复做题密码为  “5150”"));
    // The built-in redo code no longer works once the configuration names another. The configured
    // one is still accepted after this failed try.
    EXPECT_EQ(login.pressLogin(QString(), QStringLiteral("319")), Result::WrongCode);
    EXPECT_EQ(fx.dialogs.messages.back().text, QStringLiteral("验证码错误！"));
    EXPECT_EQ(login.pressLogin(QString(), QStringLiteral("5150")), Result::StartDrawing);
    EXPECT_EQ(fx.module->TopicID, 4);
}

// The ticket is put together from two parts of the level file and later cut down to a folder name,
// so path characters in the second part can reach that name. Such a ticket must stop the login
// before the identity question, while unusual but harmless tickets go through.
TEST(MockTestLogin, TicketMustNameOnePlainCandidateFolder)
{
    const struct {
        const char* name;
        QByteArray first, second;
        const char* ticket;  // as the level file reads
        const char* folder;  // the mock test's candidate folder name
        bool refused;
    } cases[] = {
        {"climbs with slashes", "123456", "7890/../..", "1234567890/../..", "12/../..", true},
        {"climbs with backslashes", "000001", "\\abc..\\..\\", "1\\abc..\\..\\", "1\\..\\..\\", true},
        {"non-digit first part", "abcdef", "0000012347", "00000012347", "00012347", false},
        {"blanks in both parts", " 12 34", "  12  4567", "1234  12  4567", "12  4567", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto level = state::datafiles::parseLevelFile(state::datafiles::makeLevelFile('T', c.first, c.second));
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->ticketNumber, QString::fromLatin1(c.ticket));
        EXPECT_EQ(onmachine::CandidateFolderName(1, level->ticketNumber), QString::fromLatin1(c.folder));

        MockTestState fx;
        // The module holds the same ticket that is typed below, so a refusal cannot come from a
        // mismatch between the two.
        fx.module->TicketNumber = level->ticketNumber;
        // One file beside HOLVA and one in a candidate folder inside it. Both must still exist
        // after a refusal, since clearing a folder by a climbing name could reach either.
        fx.write(QStringLiteral("../beside/mine.txt"), "mine");
        fx.write(QStringLiteral("../HOLVA/00000000/blank1.c"), "work");
        MockTestLogin login(*fx.module, fx.random);
        login.open();
        const Result result = login.pressLogin(level->ticketNumber, QString());
        if (!c.refused) {
            EXPECT_EQ(result, Result::FirstLogin);
            EXPECT_EQ(fx.module->ExamMode, 1);
            continue;
        }
        EXPECT_EQ(result, Result::DataFileFailed);
        // The error is the only box, so the ticket is turned down before the user is asked to
        // confirm anything.
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("拒绝"));
        EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(fx.module->ExamMode, 0);
        EXPECT_FALSE(login.confirmed());
        EXPECT_TRUE(QFileInfo::exists(fx.tmp.filePath(QStringLiteral("beside/mine.txt"))));
        EXPECT_TRUE(QFileInfo::exists(fx.tmp.filePath(QStringLiteral("HOLVA/00000000/blank1.c"))));
    }
}
