/*
 * Compares the answers with the keys, sums the points of each section and builds the texts of the
 * blank and the graded paper. markPaper() sends both sections through markOne(), each with its own
 * comparison and its own sum. gradedPaperBody() then looks up the resulting rows by number, so
 * rows must stay in item or blank order. No state is kept between calls.
 */
#include "written/PaperMarking.h"

#include "platform/NumberText.h"
#include "platform/RichText.h"

#include <algorithm>
#include <limits>

namespace written {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString number(int n)
{
    return QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
}

// A null answer or key pointer means that side has no entry for this row; an empty optional means
// the key itself is missing. The key text is filled in even when the place was left unanswered,
// and sum is the caller's section total, raised only for a right answer.
template <typename Same>
MarkedRow markOne(const QString& name, const QString* answer, const std::optional<MarkingKey>* key, Same same,
                  qint16& sum)
{
    MarkedRow row;
    row.name = name;
    row.key = key && *key ? (*key)->da : QString();
    // Empty answers are ruled out before the comparison, so an empty answer cannot match an empty
    // key and earn points.
    const bool answered = answer && key && *key && !answer->isEmpty();
    row.answer = answered ? *answer : unansweredText();
    row.right = answered && same(*answer, (*key)->da);
    if (row.right)
        sum = addPoints(sum, (*key)->points);
    return row;
}

}  // namespace

int choiceRowCount(int choiceItems, int choiceKeys)
{
    // With 20 items and 18 keys there are 20 rows, the last two without a key.
    return std::max({0, choiceItems, choiceKeys});
}

int blankRowCount(int boxes, int blankKeys)
{
    return std::max({0, boxes, blankKeys});
}

QString choiceRowName(int i)
{
    return QStringLiteral("第") + QString::number(i) + QStringLiteral("题");
}

QString blankRowName(int k)
{
    return QStringLiteral("第") + QString::number(k) + QStringLiteral("空");
}

QString unansweredText()
{
    return QStringLiteral("未做题");
}

qint16 addPoints(qint16 sum, double points)
{
    // Rounding happens at every addition, not once at the end: three answers worth 1.5 give 2,
    // then 3.5 rounded to 4, then 5.5 rounded to 6.
    const double total = platform::roundHalfEven(double(sum) + points);
    // Clamped while still a double, because converting an out-of-range double to qint16 is
    // undefined.
    return qint16(std::clamp(total, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

MarkingResult markPaper(const MarkingInput& input)
{
    MarkingResult result;
    const int choiceRows = choiceRowCount(int(input.choiceAnswers.size()), int(input.choiceKeys.size()));
    for (int i = 1; i <= choiceRows; ++i) {
        // Rows count from 1 and the vectors from 0; a row past the end of the shorter vector gets
        // a null pointer instead of a bad index.
        const QString* answer =
            size_t(i) <= input.choiceAnswers.size() ? &input.choiceAnswers[size_t(i - 1)] : nullptr;
        const auto* key = size_t(i) <= input.choiceKeys.size() ? &input.choiceKeys[size_t(i - 1)] : nullptr;
        result.choiceRows.push_back(markOne(
            choiceRowName(i), answer, key, [](const QString& a, const QString& k) { return a == k; },
            result.choicePoints));
    }
    const int blankRows = blankRowCount(int(input.blankAnswers.size()), int(input.blankKeys.size()));
    for (int k = 1; k <= blankRows; ++k) {
        const QString* answer =
            size_t(k) <= input.blankAnswers.size() ? &input.blankAnswers[size_t(k - 1)] : nullptr;
        const auto* key = size_t(k) <= input.blankKeys.size() ? &input.blankKeys[size_t(k - 1)] : nullptr;
        // Only letter case is evened out: "Int" matches "INT", but "Int " with a trailing space
        // does not.
        result.blankRows.push_back(markOne(
            blankRowName(k), answer, key,
            [](const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); },
            result.blankPoints));
    }
    return result;
}

QString gradedPaperBody(const MarkingResult& result, const std::vector<QString>& choiceTexts,
                        const std::vector<BodyFillInItem>& fillIns)
{
    // A number without a row gives an empty MarkedRow, so its answer and key print as nothing
    // rather than as "未做题".
    const auto rowAt = [](const std::vector<MarkedRow>& rows, int n) {
        return n >= 1 && size_t(n) <= rows.size() ? rows[size_t(n - 1)] : MarkedRow{};
    };
    QString body = QStringLiteral("一 、选择题    本题共得 (") + QString::number(result.choicePoints)
                   + QStringLiteral(") 分") + kCrLf;
    // The item texts decide how many entries are printed; rows beyond them, such as those of
    // surplus keys, are left out although their count is in the totals' row lists.
    for (size_t i = 1; i <= choiceTexts.size(); ++i) {
        const MarkedRow row = rowAt(result.choiceRows, int(i));
        body += number(int(i)) + platform::rtfToPlainText(choiceTexts[i - 1]) + kCrLf;
        body += QStringLiteral("考生答案:  ") + row.answer + QStringLiteral("    正确答案:  ") + row.key
                + kCrLf + kCrLf;
    }
    body += kCrLf;
    body += QStringLiteral("二 、填空题    本题共得 (") + QString::number(result.blankPoints)
            + QStringLiteral(") 分") + kCrLf;
    for (size_t j = 1; j <= fillIns.size(); ++j) {
        const BodyFillInItem& item = fillIns[j - 1];
        body += number(int(j)) + platform::rtfToPlainText(item.text) + kCrLf;
        body += QStringLiteral("考生答案:  ") + kCrLf;
        // An item with firstBlank 3 and blankCount 2 prints the answers of rows 3 and 4, one per
        // line; a count of 0 prints none.
        for (int k = item.firstBlank; k < item.firstBlank + item.blankCount; ++k)
            body += rowAt(result.blankRows, k).answer + kCrLf;
        // The correct answer is the item's own stored text, printed once for all its blanks, not
        // the keys of the rows.
        body += kCrLf + QStringLiteral("正确答案:  ") + platform::rtfToPlainText(item.answer) + kCrLf + kCrLf;
    }
    return body;
}

QString paperText(const std::vector<QString>& choiceTexts, const std::vector<QString>& fillInTexts)
{
    QString text = QStringLiteral("\n\n一、选择题\n"
                                  "在下列各题的A）、B）、C）、D）四个选项中，只有一个选项是正确的，"
                                  "请将正确的选项涂写在答题卡相应位置上，答在试卷上不得分。\n\n");
    for (size_t i = 1; i <= choiceTexts.size(); ++i)
        text += number(int(i)) + choiceTexts[i - 1] + QStringLiteral("\n\n");
    text +=
        QStringLiteral("\n\n二、填空题\n请将每一个空的正确答案写在答题卡序号的横线上，答在试卷上不给分。\n");
    for (size_t j = 1; j <= fillInTexts.size(); ++j)
        text += number(int(j)) + fillInTexts[j - 1] + QStringLiteral("\n\n");
    // CR LF pairs have to go first; replacing single CRs first would turn each pair into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace written
