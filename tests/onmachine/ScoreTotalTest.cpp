/*
 * Checks that TotalText adds three score cells held as text, counts an empty cell as zero and puts
 * 分 after the sum: 25, 30 and an empty cell give 55分.
 */
#include "onmachine/ScoreTotal.h"

#include "fakes/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(ScoreTotalTest, TotalOfTheScoreCells)
{
    const struct {
        std::array<QString, 3> cells;
        const char* total;
    } cases[] = {
        {{u("25"), u("30"), QString()}, "55分"},
        {{QString(), QString(), QString()}, "0分"},
        {{u("0"), u("0"), u("0")}, "0分"},
        {{u("30"), u("30"), u("40")}, "100分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(onmachine::TotalText(c.cells), u(c.total));
    }
}
