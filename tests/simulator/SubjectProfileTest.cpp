/*
 * Compares the subject table with a second copy of it written out here, so a change to a profile
 * has to be made in both places. Each row is looked up by its code and checked column by column,
 * along with the table and grader names formed from that code. Further cases cover the exact match
 * of codes, the test window caption and the launcher texts.
 */
#include "simulator/SubjectProfile.h"
#include "fakes/QtPrinters.h"

#include <gtest/gtest.h>

using simulator::findSubjectProfile;

namespace {

QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The marks add up: questions 1-10 and 21-40 give 30 * 2 = 60, questions 11-20 give 10, and the 15
// blanks give 30, in all 100.
const QString kRulesCC =
    u(u"    笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间90分钟，满分100分。其中选择题共40题，"
      u"第1～10、21～40每题2分，第11～20每题1分，总计70分；填空题共15个空，每空2分，总计30分。"
      u"并且选择题的前10题和填空题的前5题是关于二级基础知识（二级所有科目共用）的考核。");
// Shared by WL, SJ and XX. Its 120 minutes match the 7200 written seconds in those rows.
const QString kRulesThree =
    u(u"    笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间120分钟，满分100分。"
      u"其中选择题共60题，每题1分，总计60分；填空题共20空，每空2分，总计40分。");
// Shared by VB, VF and CA. It differs from the CC text in the choice questions: 35 at 2 points
// each, which also gives 70.
const QString kRulesTwo =
    u(u"    笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间90分钟，满分100分。其中选择题共35题，"
      u"每题2分，总计70分；填空题共15个空，每空2分，总计30分。"
      u"并且选择题的前10题和填空题的前5题是关于二级基础知识（二级所有科目共用）的考核。");

// One expected profile. The text members point to string literals and rules points to one of the
// constants above, so a row owns only its list of kinds.
struct Row {
    const char16_t* code;
    // Title and start caption are separate columns because they can differ, by a single blank for
    // VB and VF and by the wording for CA.
    const char16_t* title;
    const char16_t* start;
    const char16_t* about;
    const char16_t* testCaption;
    const char16_t* ticket;
    const char16_t* ide;
    const char16_t* process;
    const char16_t* program;
    const char16_t* player;
    const char16_t* help;
    // Seconds allowed on the machine and in the written test. They are equal at 5400 for CC, VB,
    // VF and CA; WL, SJ and XX have 3600 and 7200.
    int oper;
    int written;
    // The question kinds in order with their points, which add up to 100 in each row.
    std::vector<std::pair<const char16_t*, int>> kinds;
    // Matches kinds by position: CA has the first two kinds of CC in the opposite order, and its
    // first two families are swapped as well. Subjects with a single kind fill the other two slots
    // with empty text.
    std::array<const char16_t*, 3> families;
    const QString* rules;
};

}  // namespace

TEST(SubjectProfile, EveryColumnOfTheSevenCodes)
{
    const auto vc = u"\\Common\\MSDev98\\Bin\\MSDEV.EXE";
    const Row rows[] = {
        {u"CC",
         u"Quillex",
         u"Quillex",
         u"Kavrin Quillex 练习系统",
         u"VORNQuillex 模拟考试系统－姓名：练习者，准考证号：",
         u"2458372946182573",
         u"Visual C++ 6.0",
         u"MSDEV.EXE",
         vc,
         u"\\CCVideo\\main.exe",
         u"\\Help\\CC.chm",
         5400,
         5400,
         {{u"程序填空题", 30}, {u"程序改错题", 30}, {u"程序设计题", 40}},
         {u"ToOperBaseCC", u"ToOperSimpleCC", u"ToOperComprehenCC"},
         &kRulesCC},
        {u"WL",
         u"三级网络技术",
         u"三级网络技术",
         u"Kavrin 三级网络技术 练习系统",
         u"VORN三级网络技术 模拟考试系统－姓名：练习者，准考证号：",
         u"3572846195720486",
         u"Visual C++ 6.0",
         u"MSDEV.EXE",
         vc,
         u"\\WLVideo\\main.exe",
         u"\\Help\\WL.chm",
         3600,
         7200,
         {{u"程序设计题", 100}},
         {u"ToOperComprehenWL", u"", u""},
         &kRulesThree},
        {u"VB",
         u"二级 Visual Basic",
         u"二级Visual Basic",
         u"Kavrin 二级Visual Basic 练习系统",
         u"VORN二级Visual Basic 模拟考试系统－姓名：练习者，准考证号：",
         u"2694725836194728",
         u"Visual Basic 6.0",
         u"VB6.EXE",
         u"\\VB98\\VB6.EXE",
         u"\\VBVideo\\main.exe",
         u"\\Help\\VB.chm",
         5400,
         5400,
         {{u"基本操作题", 30}, {u"简单应用题", 40}, {u"综合应用题", 30}},
         {u"ToOperBase", u"ToOperSimple", u"ToOperComprehen"},
         &kRulesTwo},
        {u"VF",
         u"二级 Visual FoxPro",
         u"二级Visual FoxPro",
         u"Kavrin 二级Visual FoxPro 练习系统",
         u"VORN二级Visual FoxPro 模拟考试系统－姓名：练习者，准考证号：",
         u"2785194637258419",
         u"Visual FoxPro 6.0",
         u"VFP6.EXE",
         u"\\vfp98\\VFP6.EXE",
         u"\\VFVideo\\main.exe",
         u"\\Help\\VF.chm",
         5400,
         5400,
         {{u"基本操作题", 30}, {u"简单应用题", 40}, {u"综合应用题", 30}},
         {u"ToOperBase", u"ToOperSimple", u"ToOperComprehen"},
         &kRulesTwo},
        {u"CA",
         u"二级 Visual C++",
         u"二级C++",
         u"Kavrin 二级C++ 练习系统",
         u"VORN二级Visual C++ 模拟考试系统－姓名：练习者，准考证号：",
         u"6184729356281947",
         u"Visual C++ 6.0",
         u"MSDEV.EXE",
         vc,
         u"\\CAVideo\\main.exe",
         u"\\Help\\CA.chm",
         5400,
         5400,
         {{u"程序改错题", 30}, {u"程序填空题", 40}, {u"程序设计题", 30}},
         {u"ToOperSimpleCC", u"ToOperBaseCC", u"ToOperComprehenCC"},
         &kRulesTwo},
        {u"SJ",
         u"三级数据库技术",
         u"三级数据库技术",
         u"Kavrin 三级数据库技术 练习系统",
         u"VORN三级数据库技术 模拟考试系统－姓名：练习者，准考证号：",
         u"3659284716395826",
         u"Visual C++ 6.0",
         u"MSDEV.EXE",
         vc,
         u"\\SJKVideo\\main.exe",
         u"\\Help\\SJK.chm",
         3600,
         7200,
         {{u"程序设计题", 100}},
         {u"ToOperComprehenWL", u"", u""},
         &kRulesThree},
        {u"XX",
         u"三级信息管理技术",
         u"三级信息管理技术",
         u"Kavrin 三级信息管理技术 练习系统",
         u"VORN三级信息管理技术 模拟考试系统－姓名：练习者，准考证号：",
         u"3476281593746258",
         u"Visual C++ 6.0",
         u"MSDEV.EXE",
         vc,
         u"",
         u"\\Help\\XX.chm",
         3600,
         7200,
         {{u"程序设计题", 100}},
         {u"ToOperComprehenWL", u"", u""},
         &kRulesThree},
    };
    // Without this check a profile added to the table but not here would go unnoticed, as the loop
    // visits only the rows above.
    ASSERT_EQ(simulator::subjectProfiles().size(), std::size(rows));
    for (const Row& r : rows) {
        const QString code = u(r.code);
        SCOPED_TRACE(code.toStdString());
        // Found by code, so the order of the rows need not match the table. The ASSERT after it
        // stops the test before a null pointer is read.
        const simulator::SubjectProfileEntry* p = findSubjectProfile(code);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->code, code);
        EXPECT_EQ(p->SubjectTitle, u(r.title));
        EXPECT_EQ(p->startCaption, u(r.start));
        EXPECT_EQ(p->aboutTitle, u(r.about));
        EXPECT_EQ(p->testWindowCaption, u(r.testCaption));
        EXPECT_EQ(p->shippedTicketNumber, u(r.ticket));
        EXPECT_EQ(p->IdeName, u(r.ide));
        EXPECT_EQ(p->toolProcessName, u(r.process));
        EXPECT_EQ(p->toolProgram, u(r.program));
        // Compared as whole text, because the path does not always follow from the code: SJ uses
        // the SJKVideo folder and XX has no player at all.
        EXPECT_EQ(p->lecturePlayer, u(r.player));
        EXPECT_EQ(p->helpFile, u(r.help));
        EXPECT_EQ(p->operSeconds, r.oper);
        EXPECT_EQ(p->writtenSeconds, r.written);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(p->questions.size(), r.kinds.size());
        for (size_t i = 0; i < r.kinds.size(); ++i) {
            EXPECT_EQ(p->questions[i].name, u(r.kinds[i].first));
            EXPECT_EQ(p->questions[i].points, r.kinds[i].second);
        }
        // Goes over all three slots, so the empty ones of a single-kind subject are checked too.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(p->pictureFamilies[i], u(r.families[i]));
        EXPECT_EQ(p->writtenRules, *r.rules);
        // The names are the code plus a fixed ending, for example CC_Handle and CC_blanks. The
        // lower-case b belongs to the expected name.
        EXPECT_EQ(simulator::handleTable(code), code + QStringLiteral("_Handle"));
        EXPECT_EQ(simulator::chooseTable(code), code + QStringLiteral("_Choose"));
        EXPECT_EQ(simulator::blanksTable(code), code + QStringLiteral("_blanks"));
        EXPECT_EQ(simulator::graderName(code), QStringLiteral("Grade") + code);
    }
}

TEST(SubjectProfile, CodesAreComparedExactly)
{
    // Wrong case, a part of a code, a longer one, a leading blank and empty text must all miss:
    // the lookup neither trims nor folds its input.
    for (const char* code : {"cc", "Cc", "C", "CCC", " CC", "", "QZ", "T"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(findSubjectProfile(QString::fromLatin1(code)), nullptr);
    }
}

TEST(SubjectProfile, TestWindowCaptionEndsWithABlankForCCOnly)
{
    // The ticket number is appended to the profile's caption. For CC a blank follows it, visible
    // only as the last character of the expected text.
    EXPECT_EQ(simulator::testWindowCaptionFor(*findSubjectProfile(QStringLiteral("CC")),
                                              QStringLiteral("2458372946182573")),
              u(u"VORNQuillex 模拟考试系统－姓名：练习者，准考证号：2458372946182573 "));
    // CA stands for the subjects whose caption ends with the number itself.
    EXPECT_EQ(simulator::testWindowCaptionFor(*findSubjectProfile(QStringLiteral("CA")),
                                              QStringLiteral("6184729356281947")),
              u(u"VORN二级Visual C++ 模拟考试系统－姓名：练习者，准考证号：6184729356281947"));
}

TEST(SubjectProfile, LauncherDescriptionsBeginWithEightBlanks)
{
    const auto& texts = simulator::launcherDescriptions();
    // The indent is built apart from the text, so the number of blanks can be read from the code
    // instead of being counted inside a literal.
    EXPECT_EQ(texts[0], QString(8, u' ')
                            + u(u"考点精讲课堂系统：Sovrel专家讲解考试环境、考试注意事项、考试技巧和考试过程"
                                u"，让考生轻松学习！"));
    EXPECT_EQ(texts[1],
              QString(8, u' ')
                  + u(u"笔试题库训练系统：主要帮助考生测试学习结果，可以及时地对考生做题结果进行评分，"
                      u"让你对自己的学习情况有充分的了解，并及时补充学习掌握不足的地方。"));
    EXPECT_EQ(texts[2],
              QString(8, u' ')
                  + u(u"上机考试题库系统：主要是模拟真实考试环境，让考生练习和提前熟悉考试环境。"
                      u"本系统同时还提供了固定选择题目套数作题，方便读者对本系统中的每套题进行训练。"));
}
