/*
 * Holds the rules of the mock test as free functions without state of their own, so the login and
 * the notice reach the same answers. The subject code picks the displayed name, the setting that
 * stores the test and the question list. The stored value is a text of ticket, time and set:
 * TestOperValue writes it, isSecondLogin recognises it and readRedoValues takes it apart, so a
 * change of its format has to be made in all three.
 */
#include "onmachine/MockTestRules.h"

#include "platform/NumberText.h"
#include "platform/RandomSource.h"
#include "state/DataFiles.h"
#include "state/GerneralModule.h"
#include "state/tongGuanMode.h"

#include <QStringList>

namespace onmachine {

namespace {

bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// Four blanks, the text, a run of blanks and the points.
QString noticeItem(const char16_t* text, int run, int points)
{
    return blanks(4) + QString::fromUtf16(text) + blanks(run) + QStringLiteral("（本题") + QString::number(points)
           + QStringLiteral("分）");
}

QString heading()
{
    return blanks(4) + QStringLiteral("上机操作题包括:");
}

}  // namespace

// The codes are compared exactly, so a lower-case code counts as unknown. "T" and "V" share one
// name.
QString MockCandidateName(const QString& subjectCode)
{
    if (subjectCode == QLatin1String("C"))
        return QStringLiteral("二级C++");
    if (isOneOf(subjectCode, {"T", "V"}))
        return QStringLiteral("Lintra");
    if (subjectCode == QLatin1String("B"))
        return QStringLiteral("二级VB");
    if (subjectCode == QLatin1String("P"))
        return QStringLiteral("二级VF");
    if (subjectCode == QLatin1String("A"))
        return QStringLiteral("二级Access");
    if (subjectCode == QLatin1String("O"))
        return QStringLiteral("一级MS Office");
    if (subjectCode == QLatin1String("L"))
        return QStringLiteral("一级B");
    if (subjectCode == QLatin1String("D"))
        return QStringLiteral("三级数据库技术");
    if (subjectCode == QLatin1String("N"))
        return QStringLiteral("三级网络技术");
    if (subjectCode == QLatin1String("I"))
        return QStringLiteral("三级信息管理技术");
    return {};
}

QString MockIdentityNumber()
{
    return QStringLiteral("1111111111111111");
}

bool usesOfficeTestSetting(const QString& subjectCode)
{
    return isOneOf(subjectCode, {"L", "O"});
}

QString StoredTestValue(const state::GerneralModule& module)
{
    // SaveStoredTestValue must branch on the same test; otherwise a test would be saved under one
    // setting and looked up under the other, and a second login would go unnoticed.
    return usesOfficeTestSetting(module.SubjectCode) ? module.GetOfficeTestTopicID() : module.GetTestOperTopicID();
}

void SaveStoredTestValue(state::GerneralModule& module, const QString& value)
{
    if (usesOfficeTestSetting(module.SubjectCode))
        module.SaveOfficeTestTopicID(value);
    else
        module.SaveTestOperTopicID(value);
}

// Ticket "123" and set 7 give "123-xxxx-7". The middle part holds the place of the remaining
// seconds and reads back as 0.
QString TestOperValue(const QString& ticketNumber, qint32 topicId)
{
    return ticketNumber + QStringLiteral("-xxxx-") + QString::number(topicId);
}

// With "1234-xxxx-7" stored, the ticket "1234" matches but "123" does not, because its next
// character is "4" and not the dash.
bool isSecondLogin(const QString& storedValue, const QString& typedTicket)
{
    // Comparing the first 16 characters alone misses every ticket of another
    // length, so the ticket has to be followed by its dash.
    return storedValue != QLatin1String("0") && storedValue.startsWith(typedTicket + u'-');
}

// Only the length of the ticket is used, not its text, so the caller must have checked with
// isSecondLogin that the value belongs to this ticket. For "123-1800-7" and "123", the tail starts
// at index 4 as "1800-7", its dash is at 4, and "1800-" and "7" are read.
RedoValues readRedoValues(const QString& storedValue, const QString& typedTicket)
{
    // The cap keeps the start inside the text when the stored value is shorter than the ticket and
    // its dash, which leaves an empty tail.
    const QStringView tail = QStringView(storedValue).mid(qMin(storedValue.size(), typedTicket.size() + 1));
    const qsizetype dash = tail.indexOf(u'-');
    if (dash < 0)
        return {0, platform::readRoundedInt32(tail)};
    return {platform::readRoundedInt32(tail.left(dash + 1)), platform::readRoundedInt32(tail.mid(dash + 1))};
}

bool penCountFileValid(const state::GerneralModule& module)
{
    return module.readPaperCountFile(state::datafiles::penCountFilePath()).has_value();
}

// An unreadable tier file gives nothing and not 0, so the caller can tell a failure from a set
// number.
std::optional<qint32> drawTestSet(const state::GerneralModule& module, platform::RandomSource& random)
{
    const auto mode = state::tongGuanMode::create(module);
    if (!mode)
        return std::nullopt;
    return random.between(1, mode->getzongCode());
}

QString NoticeTimeText(qint32 remainSeconds)
{
    // 0 is what a redo restores from "xxxx", so such a test is shown with the full time again.
    // 5400 seconds falls under the same text, which already reads 90 minutes.
    if (remainSeconds < 1 || remainSeconds > 5399)
        return QStringLiteral("剩余考试时间:   90 分 00 秒");
    // Pads to two digits: 125 seconds become 02 minutes and 05 seconds.
    const auto twoDigits = [](qint32 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("剩余考试时间:   ") + twoDigits(remainSeconds / 60) + QStringLiteral("分 ")
           + twoDigits(remainSeconds % 60) + QStringLiteral("秒");
}

QString NoticeQuestionList(const QString& subjectCode)
{
    // The points of each list add up to 100, except for "N", "D" and "I", whose single question
    // gives 30. An unknown code gets the last list. The blank runs differ with the length of the
    // titles to line up the points, so a changed title needs its run adjusted.
    QStringList lines;
    if (subjectCode == QLatin1String("T")) {
        lines << QString() << QString() << noticeItem(u"1.程序填空题", 34, 30) << noticeItem(u"2.程序改错题", 34, 30)
              << noticeItem(u"3.程序设计题", 34, 40);
    } else if (isOneOf(subjectCode, {"N", "D", "I"})) {
        lines << QString() << heading() << noticeItem(u"1.程序题", 39, 30);
    } else if (usesOfficeTestSetting(subjectCode)) {
        lines << QString() << blanks(4) + QStringLiteral("考试题型如下  :")
              << blanks(5) + QStringLiteral("1.选择题（每小题 1 分）") + blanks(29) + QStringLiteral("（本题20分）")
              << noticeItem(u"2.Windows基本操作", 34, 10) << noticeItem(u"3.汉字录入题", 39, 10)
              << noticeItem(u"4.字处理", 43, 25) + u' ' << noticeItem(u"5.电子表格", 41, 15)
              << noticeItem(u"6.演示文稿", 41, 10) << noticeItem(u"7.上网操作", 41, 10) << QString()
              << blanks(4) + QStringLiteral("注意：考生必须在自己的文件夹下进行考试，否则会影响考试成绩！");
    } else {
        lines << QString() << heading() << noticeItem(u"1.基本操作题", 34, 30) << noticeItem(u"2.简单应用题", 34, 40)
              << noticeItem(u"3.综合应用题", 34, 30);
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace onmachine
