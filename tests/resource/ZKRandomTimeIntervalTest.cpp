/*
 * Checks an interval timer whose period is drawn between two bounds. Each test sets a fake clock
 * to absolute seconds with at() and then asks the interval whether its period has passed or what
 * share of it has run. Apart from the seeded test, the intervals have equal bounds, which makes
 * the period exact.
 */
#include "resource/ZKRandomTimeInterval.h"

#include "ResourceTestSupport.h"
#include "core/math/ZKRuntimeRand.h"

#include <gtest/gtest.h>

namespace
{
class ZKRandomTimeIntervalTest : public ::testing::Test
{
protected:
    // An interval whose period is exactly seconds long.
    ZKRandomTimeInterval fixed(float seconds) const
    {
        return ZKRandomTimeInterval(mClock, seconds, seconds, false);
    }
    void at(float seconds) { mClock.seconds = seconds; }

    FakeTimekeeper mClock;
};

TEST_F(ZKRandomTimeIntervalTest, PassesOnceAfterADrawnPeriodBetweenTheBoundsThenRunsAgain)
{
    for (unsigned int seed = 1; seed <= 20; ++seed)
    {
        ZKRuntimeRand::srand(seed);
        at(10.0f);
        ZKRandomTimeInterval interval(mClock, 2.0f, 5.0f, false);
        // Stays negative if the interval never passes within 6 s, and the lower bound check then
        // fails.
        float passedAfter = -1.0f;
        for (int tenths = 1; tenths <= 60 && passedAfter < 0.0f; ++tenths)
        {
            at(10.0f + 0.1f * tenths);
            if (interval.intervalHasPassedSinceLastCheck())
            {
                passedAfter = 0.1f * tenths;
            }
        }
        EXPECT_GT(passedAfter, 2.0f) << seed;
        // The clock moves in steps of 0.1 s, so a period close to 5 s may be noticed one step
        // late.
        EXPECT_LE(passedAfter, 5.1f) << seed;
        EXPECT_FALSE(interval.intervalHasPassedSinceLastCheck()) << "right after passing";
        EXPECT_EQ(interval.getIntervalPercentage(), 0.0f);
    }
}

TEST_F(ZKRandomTimeIntervalTest, StartingAtZeroOrAfterResetMeasuresFromTimeZero)
{
    at(100.0f);
    ZKRandomTimeInterval fromNow = fixed(5.0f);
    ZKRandomTimeInterval fromZero(mClock, 5.0f, 5.0f, true);
    EXPECT_FALSE(fromNow.intervalHasPassedSinceLastCheck());
    EXPECT_TRUE(fromZero.intervalHasPassedSinceLastCheck());
    EXPECT_FALSE(fromZero.intervalHasPassedSinceLastCheck());
    EXPECT_FLOAT_EQ(fromNow.getIntervalPercentage(), 0.0f);

    fromNow.reset();
    // The value is a fraction of the period, not a percentage: 100 s since time zero over a period
    // of 5 s gives 20.
    EXPECT_FLOAT_EQ(fromNow.getIntervalPercentage(), 20.0f) << "not clamped";
    EXPECT_TRUE(fromNow.intervalHasPassedSinceLastCheck());
}

TEST_F(ZKRandomTimeIntervalTest, ResumeShiftsThePeriodByTwiceThePauseButNeverPastNow)
{
    struct Case
    {
        char const* what;
        float pauseAt;
        float resumeAt;
        float expectedPercentage;
    };
    // Built at 1 s with a period of 10 s.
    Case const cases[] = {
        {"3 s paused: 6 s later", 4.0f, 7.0f, 0.0f},
        {"1 s paused: 2 s later", 4.0f, 5.0f, 0.2f},
        {"a long pause: from now", 4.0f, 50.0f, 0.0f},
        {"no pause: nothing", -1.0f, 5.0f, 0.4f},
    };
    for (Case const& c : cases)
    {
        at(1.0f);
        ZKRandomTimeInterval interval = fixed(10.0f);
        if (c.pauseAt >= 0.0f)
        {
            at(c.pauseAt);
            interval.pause();
        }
        at(c.resumeAt);
        interval.resume();
        EXPECT_NEAR(interval.getIntervalPercentage(), c.expectedPercentage, 1e-5f) << c.what;
    }
}

TEST_F(ZKRandomTimeIntervalTest, AZeroPeriodIsOverAtOnceWithoutDividingByZero)
{
    at(1.0f);
    ZKRandomTimeInterval interval = fixed(0.0f);
    EXPECT_EQ(interval.getIntervalPercentage(), 1.0f);
    // The elapsed time must exceed the period, and 0 does not exceed 0.
    EXPECT_FALSE(interval.intervalHasPassedSinceLastCheck()) << "no time has passed";
    at(1.1f);
    EXPECT_TRUE(interval.intervalHasPassedSinceLastCheck());
}
} // namespace
