/*
 * Checks how remaining seconds are worded for display and that nested guards keep a shared count
 * of open boxes.
 */
#include "platform/Countdown.h"

#include <gtest/gtest.h>

TEST(Countdown, MinutesAndSecondsOfAtLeastTwoDigits)
{
    // 5399 is 89 * 60 + 59, so minutes run past 59 without hours.
    const struct {
        qint32 seconds;
        const char* text;
    } cases[] = {
        {5399, "89:59"}, {7199, "119:59"}, {3599, "59:59"}, {545, "09:05"},
        {5, "00:05"},    {0, "00:00"},     {-3, "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(platform::countdownText(c.seconds), QString::fromLatin1(c.text));
    }
    int open = 0;
    {
        platform::BoxGuard outer(open);
        platform::BoxGuard inner(open);
        EXPECT_EQ(open, 2);
    }
    EXPECT_EQ(open, 0);
}
