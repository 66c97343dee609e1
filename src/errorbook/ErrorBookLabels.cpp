/*
 * Turns an error book entry's paper and item numbers into the captions the windows show, and its
 * stored keys into one line of answer text. The functions keep no state.
 */
#include "errorbook/ErrorBookLabels.h"

#include "platform/GradingLog.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "state/PenItems.h"

namespace errorbook {

QString PaperLabel(qint32 th, const state::ProgramState& s)
{
    if (th <= s.PenPaperCount)
        return QStringLiteral("全真模拟第") + QString::number(th) + QStringLiteral("套");
    // Widened to 64 bits before subtracting. With PenPaperCount 20, paper 23 gives past 3 and so
    // YearPaperNames[3], while 26 gives 6 and an empty label; slot 0 is not read.
    const qint64 past = qint64(th) - s.PenPaperCount;
    return past >= 1 && past <= 5 ? s.YearPaperNames[size_t(past)] : QString();
}

QString RecordLabel(qint32 th)
{
    return QStringLiteral("第") + QString::number(th) + QStringLiteral("套");
}

QString ItemLabel(qint32 xh)
{
    return QStringLiteral("第") + QString::number(xh) + QStringLiteral("题");
}

QString EntryAnswerText(int kind, const std::optional<state::PenItemRow>& item,
                        const std::vector<state::PenAnswerRow>& answers)
{
    if (!item)
        return QString();
    if (kind == state::ErrorBookRow::Choice)
        return item->DA;
    if (item->KS == 1)
        return answers.empty() ? QString() : platform::trimBlanks(answers.front().da);
    QString text;
    int n = 0;
    for (const state::PenAnswerRow& a : answers)
        text += u'(' + QString::number(++n) + QStringLiteral(").") + platform::trimBlanks(a.da)
                + QStringLiteral("  ");
    return text;
}

}  // namespace errorbook
