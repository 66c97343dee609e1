/*
 * Builds the fixed table of seven subject rows and finds a row by its code. makeProfiles fills the
 * rows in two passes: row() sets the texts, paths and process name, then a shape function adds
 * exam times, questions, picture families and written rules. The second pass picks rows by index,
 * so the row order and the shape calls must change together. The table is made on the first call
 * of subjectProfiles and is constant afterwards, so pointers into it stay valid.
 */
#include "simulator/SubjectProfile.h"

namespace simulator {

namespace {

// Without a length, fromUtf16 reads up to the terminating zero, so only zero-terminated text may
// be passed; u"" gives an empty string.
QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The marks add up to 100: thirty questions at 2 and ten at 1 give 70, and 15 blanks at 2 give 30.
// The 90 minutes are plain text, so they must be kept equal to writtenSeconds (5400) by hand.
QString rulesCC()
{
    return u(u"    "
             u"笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间90分钟，满分100分。其中选择题共40"
             u"题，第1～10、21～40每题2分，第11～20每题1分，总计70分；填空题共15个空，每空2分，总计30分。并且"
             u"选择题的前10题和填空题的前5题是关于二级基础知识（二级所有科目共用）的考核。");
}

// 60 × 1 + 20 × 2 = 100 marks; the 120 minutes correspond to the 7200 seconds set in
// threeLevelShape.
QString rulesLevelThree()
{
    return u(u"    "
             u"笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间120分钟，满分100分。其中选择题共60"
             u"题，每题1分，总计60分；填空题共20空，每空2分，总计40分。");
}

// 35 × 2 + 15 × 2 = 100 marks. It differs from rulesCC in the number and weighting of the choice
// questions.
QString rulesLevelTwo()
{
    return u(u"    "
             u"笔试考试试题都是标准化题型，共有选择题和填空题两种，考试时间90分钟，满分100分。其中选择题共35"
             u"题，每题2分，总计70分；填空题共15个空，每空2分，总计30分。并且选择题的前10题和填空题的前5题是"
             u"关于二级基础知识（二级所有科目共用）的考核。");
}

// All eleven parameters have the same type, so the compiler cannot notice two swapped arguments.
// The times, questions, families and rules keep their defaults until a shape function runs on the
// row.
SubjectProfileEntry row(const char16_t* code, const char16_t* title, const char16_t* startCaption,
                        const char16_t* aboutTitle, const char16_t* testCaption, const char16_t* ticket,
                        const char16_t* ide, const char16_t* process, const char16_t* program,
                        const char16_t* player, const char16_t* help)
{
    SubjectProfileEntry e;
    e.code = u(code);
    e.SubjectTitle = u(title);
    e.startCaption = u(startCaption);
    e.aboutTitle = u(aboutTitle);
    e.testWindowCaption = u(testCaption);
    e.shippedTicketNumber = u(ticket);
    e.IdeName = u(ide);
    e.toolProcessName = u(process);
    e.toolProgram = u(program);
    e.lecturePlayer = u(player);
    e.helpFile = u(help);
    return e;
}

// Both tests last 90 minutes here. The strings and vectors are taken by value and moved into the
// row.
void twoLevelShape(SubjectProfileEntry& e, std::vector<QuestionKind> kinds, std::array<QString, 3> families,
                   QString rules)
{
    e.operSeconds = 5400;
    e.writtenSeconds = 5400;
    e.questions = std::move(kinds);
    e.pictureFamilies = std::move(families);
    e.writtenRules = std::move(rules);
}

// The single question carries all 100 points, so only the first picture family is filled and the
// other two stay empty. The three rows shaped here share one rules text and one family.
void threeLevelShape(SubjectProfileEntry& e)
{
    e.operSeconds = 3600;
    e.writtenSeconds = 7200;
    e.questions = {{u(u"程序设计题"), 100}};
    e.pictureFamilies = {QStringLiteral("ToOperComprehenWL"), QString(), QString()};
    e.writtenRules = rulesLevelThree();
}

std::array<SubjectProfileEntry, 7> makeProfiles()
{
    const QString fill = u(u"程序填空题");
    const QString fix = u(u"程序改错题");
    const QString design = u(u"程序设计题");
    const QString basic = u(u"基本操作题");
    const QString simple = u(u"简单应用题");
    const QString whole = u(u"综合应用题");
    const auto vcTool = u"\\Common\\MSDev98\\Bin\\MSDEV.EXE";

    // The position in this list is the index used by the shape calls below: 0 is "CC", 1 "WL", 2
    // "VB", 3 "VF", 4 "CA", 5 "SJ", 6 "XX".
    std::array<SubjectProfileEntry, 7> p{
        row(u"CC", u"Quillex", u"Quillex", u"Kavrin Quillex 练习系统",
            u"VORNQuillex 模拟考试系统－姓名：练习者，准考证号：", u"2458372946182573", u"Visual C++ 6.0",
            u"MSDEV.EXE", vcTool, u"\\CCVideo\\main.exe", u"\\Help\\CC.chm"),
        row(u"WL", u"三级网络技术", u"三级网络技术", u"Kavrin 三级网络技术 练习系统",
            u"VORN三级网络技术 模拟考试系统－姓名：练习者，准考证号：", u"3572846195720486",
            u"Visual C++ 6.0", u"MSDEV.EXE", vcTool, u"\\WLVideo\\main.exe", u"\\Help\\WL.chm"),
        row(u"VB", u"二级 Visual Basic", u"二级Visual Basic", u"Kavrin 二级Visual Basic 练习系统",
            u"VORN二级Visual Basic 模拟考试系统－姓名：练习者，准考证号：", u"2694725836194728",
            u"Visual Basic 6.0", u"VB6.EXE", u"\\VB98\\VB6.EXE", u"\\VBVideo\\main.exe", u"\\Help\\VB.chm"),
        row(u"VF", u"二级 Visual FoxPro", u"二级Visual FoxPro", u"Kavrin 二级Visual FoxPro 练习系统",
            u"VORN二级Visual FoxPro 模拟考试系统－姓名：练习者，准考证号：", u"2785194637258419",
            u"Visual FoxPro 6.0", u"VFP6.EXE", u"\\vfp98\\VFP6.EXE", u"\\VFVideo\\main.exe",
            u"\\Help\\VF.chm"),
        row(u"CA", u"二级 Visual C++", u"二级C++", u"Kavrin 二级C++ 练习系统",
            u"VORN二级Visual C++ 模拟考试系统－姓名：练习者，准考证号：", u"6184729356281947",
            u"Visual C++ 6.0", u"MSDEV.EXE", vcTool, u"\\CAVideo\\main.exe", u"\\Help\\CA.chm"),
        row(u"SJ", u"三级数据库技术", u"三级数据库技术", u"Kavrin 三级数据库技术 练习系统",
            u"VORN三级数据库技术 模拟考试系统－姓名：练习者，准考证号：", u"3659284716395826",
            u"Visual C++ 6.0", u"MSDEV.EXE", vcTool, u"\\SJKVideo\\main.exe", u"\\Help\\SJK.chm"),
        row(u"XX", u"三级信息管理技术", u"三级信息管理技术", u"Kavrin 三级信息管理技术 练习系统",
            u"VORN三级信息管理技术 模拟考试系统－姓名：练习者，准考证号：", u"3476281593746258",
            u"Visual C++ 6.0", u"MSDEV.EXE", vcTool, u"", u"\\Help\\XX.chm"),
    };
    twoLevelShape(p[0], {{fill, 30}, {fix, 30}, {design, 40}},
                  {QStringLiteral("ToOperBaseCC"), QStringLiteral("ToOperSimpleCC"),
                   QStringLiteral("ToOperComprehenCC")},
                  rulesCC());
    threeLevelShape(p[1]);
    twoLevelShape(
        p[2], {{basic, 30}, {simple, 40}, {whole, 30}},
        {QStringLiteral("ToOperBase"), QStringLiteral("ToOperSimple"), QStringLiteral("ToOperComprehen")},
        rulesLevelTwo());
    twoLevelShape(
        p[3], {{basic, 30}, {simple, 40}, {whole, 30}},
        {QStringLiteral("ToOperBase"), QStringLiteral("ToOperSimple"), QStringLiteral("ToOperComprehen")},
        rulesLevelTwo());
    // "CA" asks for the correction before the fill-in, the reverse of "CC", so the first two
    // picture families are swapped as well: each family stays with its kind of question.
    twoLevelShape(p[4], {{fix, 30}, {fill, 40}, {design, 30}},
                  {QStringLiteral("ToOperSimpleCC"), QStringLiteral("ToOperBaseCC"),
                   QStringLiteral("ToOperComprehenCC")},
                  rulesLevelTwo());
    threeLevelShape(p[5]);
    threeLevelShape(p[6]);
    return p;
}

}  // namespace

const std::array<SubjectProfileEntry, 7>& subjectProfiles()
{
    // A local static is built once, on first use, even when several threads call at the same time.
    static const std::array<SubjectProfileEntry, 7> profiles = makeProfiles();
    return profiles;
}

const SubjectProfileEntry* findSubjectProfile(const QString& code)
{
    // The loop variable has to be a reference: the address returned must be that of the table's
    // row, not of a copy that ends with the loop.
    for (const auto& p : subjectProfiles()) {
        if (p.code == code)
            return &p;
    }
    return nullptr;
}

QString testWindowCaptionFor(const SubjectProfileEntry& profile, const QString& ticketNumber)
{
    // The stored captions end with the label of the ticket number, so the number is joined on
    // without a separator.
    QString caption = profile.testWindowCaption + ticketNumber;
    if (profile.code == QLatin1String("CC"))
        caption += u' ';
    return caption;
}

const std::array<QString, 3>& launcherDescriptions()
{
    static const std::array<QString, 3> texts{
        QString(8, u' ')
            + u(u"考点精讲课堂系统：Sovrel专家讲解考试环境、考试注意事项、考试技巧和考试过程，让考生轻松学习"
                u"！"),
        QString(8, u' ')
            + u(u"笔试题库训练系统：主要帮助考生测试学习结果，可以及时地对考生做题结果进行评分，让你对自己的"
                u"学习情况有充分的了解，并及时补充学习掌握不足的地方。"),
        QString(8, u' ')
            + u(u"上机考试题库系统：主要是模拟真实考试环境，让考生练习和提前熟悉考试环境。本系统同时还提供了"
                u"固定选择题目套数作题，方便读者对本系统中的每套题进行训练。"),
    };
    return texts;
}

}  // namespace simulator
