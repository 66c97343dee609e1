/*
 * Pins down the rules a candidate meets on the way from login to paper: the ticket check and its
 * confirmation, the notice texts, the choice of a paper, and the names of archives and folders
 * derived from paper and ticket. Message boxes are answered and recorded by FakeDialogs, and draws
 * come from a scripted source where the exact paper matters. Of the code under test, the login
 * carries state from call to call, so its cases are sequences of steps; the remaining tests
 * compare the results of single calls.
 */
#include "simulator/EntryRules.h"

#include "fakes/FakeDialogs.h"
#include "fakes/FakeRandom.h"
#include "fakes/QtPrinters.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "simulator/PaperNames.h"
#include "simulator/SubjectProfile.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using platform::MsgAnswer;
using Result = simulator::QyvLogin::Result;

namespace {

// The expected texts and the folder name 24582573 below are written out by hand from this number,
// so they have to change together with it.
const QString kTicket = QStringLiteral("2458372946182573");

const simulator::SubjectProfileEntry& profile(const char* code)
{
    return *simulator::findSubjectProfile(QString::fromLatin1(code));
}

}  // namespace

TEST(QyvLogin, Scenarios)
{
    // One action on the login and what must hold straight after it. For Activate the result field
    // is not compared, so the value given there has no meaning.
    struct Step {
        enum Kind { Verify, Quit, Activate } kind;
        QString typed;
        std::vector<MsgAnswer> answers;
        Result result;
        bool confirmedAfter;
        int boxes;  // boxes this step shows
    };
    // The ticket is compared exactly, with no trimming: a blank on either side or 15 digits is
    // wrong. After Yes the login is confirmed, and a further Verify returns OpenNotice whatever
    // the box holds. Quit while confirmed only takes the confirmation back (ReEntry); a second
    // Quit leaves for the start form.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"pre-filled ticket: straight to the question",
         {{Step::Verify, kTicket, {MsgAnswer::Yes}, Result::Confirmed, true, 1}}},
        {"leading blank", {{Step::Verify, u' ' + kTicket, {}, Result::WrongTicket, false, 1}}},
        {"trailing blank", {{Step::Verify, kTicket + u' ', {}, Result::WrongTicket, false, 1}}},
        {"other length", {{Step::Verify, kTicket.left(15), {}, Result::WrongTicket, false, 1}}},
        {"No, then verify the emptied box",
         {{Step::Verify, kTicket, {MsgAnswer::No}, Result::NotConfirmed, false, 1},
          {Step::Verify, QString(), {}, Result::WrongTicket, false, 1}}},
        {"edits after confirming are not compared",
         {{Step::Verify, kTicket, {MsgAnswer::Yes}, Result::Confirmed, true, 1},
          {Step::Verify, QStringLiteral("changed"), {}, Result::OpenNotice, true, 0}}},
        {"re-entry, then quit back to the start form",
         {{Step::Verify, kTicket, {MsgAnswer::Yes}, Result::Confirmed, true, 1},
          {Step::Quit, {}, {}, Result::ReEntry, false, 0},
          {Step::Quit, {}, {}, Result::BackToStart, false, 0}}},
        {"an activation after Yes starts unconfirmed",
         {{Step::Verify, kTicket, {MsgAnswer::Yes}, Result::Confirmed, true, 1},
          {Step::Activate, {}, {}, Result::Confirmed, false, 0},
          {Step::Verify, kTicket, {MsgAnswer::Yes}, Result::Confirmed, true, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::FakeDialogs dialogs;
        // One login serves all steps of a case, so each step starts from the state the one before
        // it left behind.
        simulator::QyvLogin login(dialogs, kTicket);
        for (const Step& s : c.steps) {
            // The message list grows over the whole case, so the boxes of a single step are the
            // difference between the sizes before and after it.
            const size_t before = dialogs.messages.size();
            // The answers are replaced, not added to, so one left unused by a step cannot slip
            // into the next.
            dialogs.answers.assign(s.answers.begin(), s.answers.end());
            if (s.kind == Step::Verify)
                EXPECT_EQ(login.pressVerify(s.typed), s.result);
            else if (s.kind == Step::Quit)
                EXPECT_EQ(login.pressQuit(), s.result);
            else
                login.activate();
            EXPECT_EQ(login.confirmed(), s.confirmedAfter);
            EXPECT_EQ(dialogs.messages.size() - before, size_t(s.boxes));
        }
    }
}

TEST(QyvLogin, MessageTexts)
{
    fakes::FakeDialogs dialogs;
    simulator::QyvLogin login(dialogs, kTicket);
    // The return values are left alone here: what counts is the pair of boxes, first for a wrong
    // ticket and then for the right one.
    login.pressVerify(QStringLiteral("123"));
    login.pressVerify(kTicket);
    // The checks below index into the list, so a wrong count has to stop the test here.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const auto& wrong = dialogs.messages[0];
    // The text quotes the correct ticket, not the 123 that was typed.
    EXPECT_EQ(
        wrong.text,
        QStringLiteral("您输入的准考证号不正确，请重新输入考号！\r\n本模拟软件中考号为：2458372946182573"));
    EXPECT_EQ(wrong.caption, QStringLiteral("Kavrin"));
    EXPECT_EQ(wrong.icon, platform::MsgIcon::Information);
    EXPECT_EQ(wrong.buttons, platform::MsgButtons::Ok);
    const auto& question = dialogs.messages[1];
    EXPECT_EQ(question.text, QStringLiteral("您输入的准考证号是：2458372946182573\r\n您的姓名是：练习者\r\n"
                                            "您的身份证号是：0000000000000000"));
    EXPECT_EQ(question.caption, QStringLiteral("Kavrin"));
    EXPECT_EQ(question.icon, platform::MsgIcon::Information);
    EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
}

TEST(NoticeTexts, CharacterForCharacter)
{
    // Runs of 31, 32 and 33 spaces look alike in a literal, so the padding is given as a number.
    // The width differs by subject: 31 for CC and CA, 32 for VB, 33 for WL.
    const auto blanks = [](int n) { return QString(n, u' '); };
    // The exam time appears in both label1 and label2 and must agree, 90 or 60 minutes. The marks
    // of each subject add up to 100, as in 30 + 30 + 40 for CC. WL has a single question: its
    // label4 has another wording, its line carries no number, and the two slots left over are
    // empty.
    const struct {
        const char* code;
        QString label1;
        QString label2;
        QString label4;
        std::array<QString, 3> questions;
    } cases[] = {
        {"CC",
         QStringLiteral("剩余考试时间:   90 分 00 秒"),
         QStringLiteral("考试时间： 90分钟, 满分 100 分。"),
         QStringLiteral("上机操作题包括:"),
         {QStringLiteral("1.程序填空题") + blanks(31) + QStringLiteral("（本题30分）"),
          QStringLiteral("2.程序改错题") + blanks(31) + QStringLiteral("（本题30分）"),
          QStringLiteral("3.程序设计题") + blanks(31) + QStringLiteral("（本题40分）")}},
        {"CA",
         QStringLiteral("剩余考试时间:   90 分 00 秒"),
         QStringLiteral("考试时间： 90分钟, 满分 100 分。"),
         QStringLiteral("上机操作题包括:"),
         {QStringLiteral("1.程序改错题") + blanks(31) + QStringLiteral("（本题30分）"),
          QStringLiteral("2.程序填空题") + blanks(31) + QStringLiteral("（本题40分）"),
          QStringLiteral("3.程序设计题") + blanks(31) + QStringLiteral("（本题30分）")}},
        {"VB",
         QStringLiteral("剩余考试时间:   90 分 00 秒"),
         QStringLiteral("考试时间： 90分钟, 满分 100 分。"),
         QStringLiteral("上机操作题包括:"),
         {QStringLiteral("1.基本操作题") + blanks(32) + QStringLiteral("（本题30分）"),
          QStringLiteral("2.简单应用题") + blanks(32) + QStringLiteral("（本题40分）"),
          QStringLiteral("3.综合应用题") + blanks(32) + QStringLiteral("（本题30分）")}},
        {"WL",
         QStringLiteral("剩余考试时间:   60 分 00 秒"),
         QStringLiteral("考试时间： 60分钟, 满分 100 分。"),
         QStringLiteral("上机操作题为:"),
         {QStringLiteral("程序设计题") + blanks(33) + QStringLiteral("（本题100分）"), QString(), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const simulator::NoticeTexts t = simulator::noticeTexts(profile(c.code));
        EXPECT_EQ(t.label1, c.label1);
        EXPECT_EQ(t.label2, c.label2);
        EXPECT_EQ(t.label4, c.label4);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(t.questions[i], c.questions[i]) << i;
    }
}

TEST(PaperSettlement, FixedChoiceOrADrawOfTheWholeCount)
{
    // A number is used only when chosen is 1 and the number lies within 1 to count; otherwise the
    // random source decides. With count 12, number 12 is taken as it is, while 13 leads to the
    // scripted 5. In the fixed cases the scripted value 3 differs from the expected paper, so a
    // draw by mistake would show.
    const struct {
        const char* what;
        qint16 chosen;
        qint16 number;
        qint16 count;
        int drawn;  // what the random source gives
        qint32 paper;
        bool draws;
    } cases[] = {
        {"fixed", 1, 7, 12, 3, 7, false},
        {"the last paper fixed", 1, 12, 12, 3, 12, false},
        {"a draw", 0, 7, 12, 3, 3, true},
        {"a fixed number beyond the count is never used", 1, 13, 12, 5, 5, true},
        {"nor one below 1", 1, 0, 12, 5, 5, true},
        {"count 1", 0, 0, 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::ScriptedRandom random;
        random.value = c.drawn;
        EXPECT_EQ(simulator::settlePaper(c.chosen, c.number, c.count, random), c.paper);
        if (c.draws) {
            ASSERT_EQ(random.asked.size(), 1u);
            // Both bounds are included in the draw, so the request must run from 1 to count
            // itself, or the last paper could never come up.
            EXPECT_EQ(random.asked[0], std::make_pair(1, int(c.count)));
        } else {
            // A fixed paper must not touch the random source at all, not even to throw the value
            // away.
            EXPECT_TRUE(random.asked.empty());
        }
    }
    // The real source over count 1 can only give paper 1; over 12 every paper comes up.
    platform::SeededRandom seeded(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(simulator::settlePaper(0, 0, 1, seeded), 1);
    std::set<qint32> seen;
    // With 12 equally likely papers, the chance that a given one is missed in 400 draws is
    // (11/12)^400, far below one in a trillion. Far fewer draws would make the count of 12 a
    // matter of luck.
    for (int i = 0; i < 400; ++i) {
        const qint32 p = simulator::settlePaper(0, 0, 12, seeded);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 12);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 12u);
    // The paper number follows the dash without leading zeros, unlike in the archive names, where
    // paper 7 is written 007.
    EXPECT_EQ(simulator::testOperValue(kTicket, 7), QStringLiteral("2458372946182573-7"));
}

TEST(PaperNames, ArchivesTopFoldersAndTheCandidateFolder)
{
    // The number is padded to at least three digits and is never cut: 7 becomes 007, 45 becomes
    // 045, and 1000 keeps its four digits.
    const struct {
        qint32 paper;
        const char* archive;
        const char* folder;
    } cases[] = {
        {7, "CC007Que.QYV", "CC007Que"},
        {45, "CC045Que.QYV", "CC045Que"},
        {123, "CC123Que.QYV", "CC123Que"},
        {1000, "CC1000Que.QYV", "CC1000Que"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(simulator::questionArchiveName(QStringLiteral("CC"), c.paper),
                  QString::fromLatin1(c.archive));
        EXPECT_EQ(simulator::questionFolderName(QStringLiteral("CC"), c.paper),
                  QString::fromLatin1(c.folder));
    }
    // The first four and the last four characters of the shipped ticket.
    EXPECT_EQ(simulator::candidateFolderName(kTicket), QStringLiteral("24582573"));
    // The two roots differ so that the result shows which one is used: the candidate folder
    // belongs under the second, not under the program folder.
    const platform::AppPaths paths(QStringLiteral("/opt/Quillex"), QStringLiteral("/home/exam room"));
    EXPECT_EQ(simulator::candidateFolderPath(paths, kTicket),
              QStringLiteral("/home/exam room/HOLVA/24582573"));
}
