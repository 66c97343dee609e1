/*
 * Adds up score cells and writes the sum as display text.
 */
#include "onmachine/ScoreTotal.h"

#include "platform/NumberText.h"

#include <cmath>

namespace onmachine {

QString TotalText(const std::array<QString, 3>& scoreCells)
{
    double sum = 0;
    for (const QString& cell : scoreCells)
        sum += platform::readNumber(QStringView(cell));
    // Whole sums print as integers, 20 + 35 giving "55", while 12.5 keeps its fraction; the 1e15
    // bound keeps the qint64 cast in range.
    const QString number = sum == std::floor(sum) && std::fabs(sum) < 1e15 ? QString::number(qint64(sum))
                                                                           : QString::number(sum, 'g', 15);
    return number + QStringLiteral("分");
}

}  // namespace onmachine
