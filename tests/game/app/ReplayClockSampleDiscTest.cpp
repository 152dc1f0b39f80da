// In-process runs of the program on a stepped clock repeat: the game seeds its random sequence from
// the clock, which starts at the replay date however long the process has run.
#include "console/OS.h"
#include "core/math/ZKURandom.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// The next draws of the random sequence after a few frames of the program.
std::vector<int> drawsAfterAFewFrames()
{
    SteppedClock const stepped{33};
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    OSStandInSetFrameLimit(5);
    EXPECT_EQ(services.createAndRunGame(), 0);
    OSStandInSetFrameLimit(0);
    ZKURandom const random;
    return {random.getRandomInteger(), random.getRandomInteger(), random.getRandomInteger()};
}
} // namespace

TEST(ReplayClockSampleDiscTest, TwoRunsOnASteppedClockDrawTheSameRandomSequence)
{
    std::vector<int> const first = drawsAfterAFewFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(drawsAfterAFewFrames(), first);
}
