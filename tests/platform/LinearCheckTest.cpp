/*
 * Checks exact decimal arithmetic of the form count × factor + addend, and the comparison of its
 * result with a stated number. Texts pass through readDecimal first; exactLinear computes and
 * linearCheckMatches compares. For example, 30 × 7 + 3019 gives 3229, which is accepted, while
 * 3228 and 3229.0001 are refused.
 */
#include "platform/LinearCheck.h"

#include <gtest/gtest.h>

using platform::readDecimal;

TEST(LinearCheck, ComputesFactorTimesCountPlusAddendExactly)
{
    const struct {
        const char* name;
        QByteArray count;
        int factor;
        int addend;
        QByteArray expected;
    } cases[] = {
        {"zero gives the addend", "0", 7, 3019, "3019"},
        {"a small count", "30", 7, 3019, "3229"},
        {"other constants", "30", 13, 2087, "2477"},
        {"no addend", "12", 5, 0, "60"},
        {"a fraction stays exact", "2.5", 7, 3, "20.5"},
        {"a fraction that comes out whole", "0.5", 4, 1, "3"},
        {"far beyond 64 bits", "98765432109876543210987654321", 9, 99, "888888888988888888898888888988"},
        {"leading zeros and blanks are read away", " 0 30", 7, 3019, "3229"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::DecimalText result = platform::exactLinear(readDecimal(c.count), c.factor, c.addend);
        EXPECT_EQ(platform::decimalDigitsText(result), c.expected);
        // The comparison must accept the value just computed, so both functions are held to the
        // same rows.
        EXPECT_TRUE(
            platform::linearCheckMatches(readDecimal(c.count), readDecimal(c.expected), c.factor, c.addend));
    }
}

TEST(LinearCheck, RefusesOffByOneAndNegativeNumbers)
{
    EXPECT_FALSE(platform::linearCheckMatches(readDecimal("30"), readDecimal("3228"), 7, 3019));
    EXPECT_FALSE(platform::linearCheckMatches(readDecimal("30"), readDecimal("3229.0001"), 7, 3019));
    // -5 × 7 + 3 is -32, so the arithmetic holds here and the sign alone causes the refusal.
    EXPECT_FALSE(platform::linearCheckMatches(readDecimal("-5"), readDecimal("-32"), 7, 3));
    EXPECT_FALSE(platform::linearCheckMatches(readDecimal("5"), readDecimal("-38"), 7, 3));
    // The constants are the caller's: the same file checks under one pair only.
    EXPECT_TRUE(platform::linearCheckMatches(readDecimal("4"), readDecimal("31"), 7, 3));
    // 4 × 7 + 3 is 31, but 4 × 13 + 2087 is 2139.
    EXPECT_FALSE(platform::linearCheckMatches(readDecimal("4"), readDecimal("31"), 13, 2087));
}
