/*
 * Checks a timer that adds up frame seconds as simulation time, from which a loop takes fixed
 * physics steps. stepsPerFrame feeds in the frames, takes every due step up to a cap, and leaves
 * the rest of the time in the monitor for the next frame.
 */
#include "resource/ZKUpdateTimeMonitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs a fixed-step loop over the frames; the steps taken in each.
std::vector<int> stepsPerFrame(ZKUpdateTimeMonitor& monitor, float frameSeconds, int frames)
{
    std::vector<int> steps;
    for (int frame = 1; frame <= frames; ++frame)
    {
        monitor.updateTimers(static_cast<unsigned int>(frame) * 500u, frameSeconds);
        int taken = 0;
        // The cap of 100 keeps a step that never uses up the time from hanging the test.
        while (monitor.isTimeForPhysicsUpdate() && taken < 100)
        {
            monitor.subtractPhysicsTimeStepFromSimTime();
            ++taken;
        }
        steps.push_back(taken);
    }
    return steps;
}

TEST(ZKUpdateTimeMonitorTest, AFixedStepLoopCarriesTheRemainderAndAnEqualRemainderWaits)
{
    ZKUpdateTimeMonitor monitor;
    monitor.setLocalPhysicsTimeStep(0.25f);
    // A step is due only while more than 0.25 is left. The first 0.5 allows one step and leaves
    // 0.25; each later frame starts from 0.75 and allows two.
    EXPECT_EQ(stepsPerFrame(monitor, 0.5f, 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(monitor.getSimTime(), 0.25f);
    EXPECT_EQ(monitor.getWorldTime(), 1500u);
    EXPECT_EQ(monitor.getSecondsPassed(), 0.5f);
}

TEST(ZKUpdateTimeMonitorTest, WithoutAStepNoStepIsEverDue)
{
    ZKUpdateTimeMonitor monitor;
    EXPECT_EQ(stepsPerFrame(monitor, 0.5f, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(monitor.getSimTime(), 1.0f);
}
} // namespace
