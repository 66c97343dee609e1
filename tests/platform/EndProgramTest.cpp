#include "fakes/EndProgramGuard.h"

#include <gtest/gtest.h>

TEST(EndProgram, GuardTurnsTheEndIntoAnExceptionAndRestoresAfterwards)
{
    {
        fakes::EndProgramGuard guard;
        bool after = false;
        try {
            platform::endProgram(3);
            after = true;
        } catch (const platform::ProgramEnded& e) {
            EXPECT_EQ(e.exitCode, 3);
        }
        EXPECT_FALSE(after);
    }
    // Outside the guard the real end runs; check it in a child process.
    EXPECT_EXIT(platform::endProgram(7), ::testing::ExitedWithCode(7), "");
}
