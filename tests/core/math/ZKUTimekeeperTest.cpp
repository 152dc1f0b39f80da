/*
 * Checks a clock that turns a millisecond time provider into a frame time and a running total,
 * both in seconds. The values change on update(), which reads the provider and limits a frame to
 * 0.1 s. A hand-set clock drives it and has to outlive the keeper, which goes on reading it.
 */
#include "core/math/ZKUTimekeeper.h"
#include "core/math/IZKTimeProvider.h"

#include <gtest/gtest.h>

namespace
{
struct ManualClock : IZKTimeProvider
{
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

TEST(ZKUTimekeeperTest, FramesAdvanceTheClockAndLongFramesAreClamped)
{
    struct Case
    {
        unsigned int start;
        unsigned int frameMs;
        float delta;
        float advance;
    };
    Case const cases[] = {
        {1000u, 40u, 0.04f, 0.04f},         {1000u, 0u, 0.0f, 0.0f},
        {1000u, 100u, 0.1f, 0.1f},          {1000u, 250u, 0.1f, 0.1f},
        {4294967290u, 16u, 0.016f, 0.016f}, // the millisecond counter wraps to 10
    };
    for (Case const& c : cases)
    {
        ManualClock clock;
        clock.now = c.start;
        ZKUTimekeeper keeper(clock, c.start);
        EXPECT_EQ(keeper.getFrameDeltaInSeconds(), 0.0f);
        clock.now = c.start + c.frameMs;
        keeper.update();
        EXPECT_FLOAT_EQ(keeper.getFrameDeltaInSeconds(), c.delta) << c.start << " + " << c.frameMs;
        EXPECT_FLOAT_EQ(keeper.getTimeSinceStartup(), c.advance) << c.start << " + " << c.frameMs;
    }
}

TEST(ZKUTimekeeperTest, EachFrameIsMeasuredFromTheLastProviderTimeNotTheClampedClock)
{
    ManualClock clock;
    clock.now = 500;
    ZKUTimekeeper keeper(clock, 500);
    clock.now = 1500;
    keeper.update();
    clock.now = 1530;
    keeper.update();
    // The 1000 ms frame counts as 0.1 s, but the next is 1530 - 1500 = 30 ms. Measured from the
    // clamped clock at 600 it would be 930 ms and be clamped again.
    EXPECT_FLOAT_EQ(keeper.getFrameDeltaInSeconds(), 0.03f);
    EXPECT_FLOAT_EQ(keeper.getTimeSinceStartup(), 0.13f);
    EXPECT_EQ(keeper.getFrameDeltaInSeconds(), keeper.getFrameDeltaInSeconds()) << "stable between updates";
}
} // namespace
