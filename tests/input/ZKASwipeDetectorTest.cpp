// The swipe detector: spikes in the accelerometer samples, pairs of them as swipes, the gravity
// estimate and the timing of the samples.
#include "input/ZKASwipeDetector.h"

#include "SwipeTestSupport.h"
#include "console/InputScript.h"
#include "input/ZKASwipe.h"
#include "input/ZKHorizontalSwipeRecognizer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class ZKASwipeDetectorTest : public ::testing::Test
{
protected:
    // Feeds the samples as one frame at time now and returns the swipes that ended in it.
    IZKSwipeDetector::Swipes frame(std::vector<ZKUVector3> const& samples, float now)
    {
        clock.now = now;
        swipeTestFrame(input, samples);
        IZKSwipeDetector::Swipes swipes;
        detector.update(swipes);
        return swipes;
    }
    // n samples of the given x-y acceleration on top of gravity.
    static std::vector<ZKUVector3> run(int n, float x, float y = 0.0f)
    {
        return std::vector<ZKUVector3>(static_cast<std::size_t>(n), kSwipeTestRest + ZKUVector3(x, y, 0.0f));
    }
    static std::vector<ZKUVector3> join(std::vector<std::vector<ZKUVector3>> const& parts)
    {
        std::vector<ZKUVector3> all;
        for (auto const& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    ZKAInputState input;
    SwipeTestClock clock;
    ZKASwipeDetector detector{input, clock, nullptr};
};

TEST_F(ZKASwipeDetectorTest, ASwipeIsTwoOpposedSpikesMeasuredByTheirPeaksAndSums)
{
    auto const found = frame(swipeTestSamples(ZKUVector3(1.0f, 0.0f, 0.0f)), 1.0f);
    ASSERT_EQ(found.size(), 1u);
    ZKASwipe const& swipe = found[0];
    // The first spike's peak stays its first sample (m 0.64) while it is confirmed; the reversal
    // that ends it is counted in its sum (16.32); the second peaks at its first sample (1.96) and
    // sums 15.04.
    EXPECT_NEAR(swipe.peakMagnitude, 0.5f * (0.8f + 1.4f), 1e-3f);
    EXPECT_NEAR(swipe.strength, 0.5f * (16.32f + 15.04f), 1e-3f);
    EXPECT_NEAR(swipe.direction.x, 1.0f, 1e-3f);
    EXPECT_NEAR(swipe.direction.y, 0.0f, 1e-3f);
    // The first update after a reset stamps every sample with the current time.
    EXPECT_EQ(swipe.firstSpikeStartTime, 1.0f);
    EXPECT_EQ(swipe.endTime, 1.0f);

    // Up on the sensor is down in the swipe's direction. The quiet samples after the first swipe
    // made the detector forget its spikes, so the two swipes do not pair up into a third.
    auto const upwards = frame(swipeTestSamples(ZKUVector3(0.0f, 1.0f, 0.0f)), 2.0f);
    ASSERT_EQ(upwards.size(), 1u);
    EXPECT_NEAR(upwards[0].direction.y, -1.0f, 1e-3f);
}

TEST_F(ZKASwipeDetectorTest, SamplesSpreadOverTheTimeSinceTheLastFrameThatHadSamples)
{
    frame(run(1, 0.0f), 1.0f);
    // A frame without samples changes nothing.
    EXPECT_TRUE(frame({}, 1.5f).empty());
    // Twenty samples over the second since 1.0: sample i at 1.0 + i / 20.
    auto const found = frame(swipeTestSamples(ZKUVector3(-1.0f, 0.0f, 0.0f)), 2.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].firstSpikeStartTime, 1.0f, 1e-5f);
    EXPECT_NEAR(found[0].secondSpikeStartTime, 1.0f + 8.0f / 20.0f, 1e-5f);
    EXPECT_NEAR(found[0].endTime, 1.0f + 14.0f / 20.0f, 1e-5f);
    EXPECT_LT(found[0].direction.x, 0.0f);
}

TEST_F(ZKASwipeDetectorTest, SpikesNeedTheirConfirmingSamplesAndAQuietGapForgetsThem)
{
    struct Case
    {
        char const* name;
        std::vector<ZKUVector3> samples;
        std::size_t swipes;
    };
    Case const cases[] = {
        // The sample that turns away ends the first spike and counts for it, not for the second.
        {"six samples confirm each spike", join({run(6, 1.0f), run(7, -1.0f), run(1, 0.0f)}), 1},
        {"five do not confirm the second", join({run(6, 1.0f), run(6, -1.0f), run(1, 0.0f)}), 0},
        {"a dip after five starts the count again",
         join({run(5, 1.0f), run(1, 0.0f), run(5, 1.0f), run(1, 0.0f), run(6, -1.0f), run(7, 1.0f), run(1, 0.0f)}),
         1},
        {"four quiet samples keep the first spike",
         join({run(6, 1.0f), run(1, 0.0f), run(4, 0.0f), run(6, -1.0f), run(1, 0.0f)}), 1},
        {"the fifth quiet sample drops it",
         join({run(6, 1.0f), run(1, 0.0f), run(5, 0.0f), run(6, -1.0f), run(1, 0.0f)}), 0},
        {"three spikes make two swipes",
         join({run(6, 1.0f), run(7, -1.0f), run(7, 1.0f), run(1, 0.0f)}), 2},
    };
    for (Case const& c : cases)
    {
        detector.reset();
        EXPECT_EQ(frame(c.samples, 1.0f).size(), c.swipes) << c.name;
    }
}

TEST_F(ZKASwipeDetectorTest, ThresholdsComeFromTheMapWithDefaultsForMissingKeys)
{
    ZKURefCountedPtr<IZKPropertyMap> const config(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    config->setProperty(kThresholdSamplesToConfirmToken, 2, kAllocBucketGeneral);
    ZKASwipeDetector quick(input, clock, config);
    swipeTestFrame(input, join({run(2, 1.0f), run(3, -1.0f), run(1, 0.0f)}));
    IZKSwipeDetector::Swipes swipes;
    quick.update(swipes);
    EXPECT_EQ(swipes.size(), 1u);
    // The magnitude threshold stayed 0.4: samples of 0.6^2 = 0.36 start nothing.
    swipes.clear();
    quick.reset();
    swipeTestFrame(input, join({run(3, 0.6f), run(3, -0.6f), run(1, 0.0f)}));
    quick.update(swipes);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(ZKASwipeDetectorTest, ARemoteHeldStillInANewTiltBecomesGravityAtTheFourthSteadySample)
{
    // Held on its side, gravity along -x; a push along the sensor's y is then sideways in the
    // corrected frame. Three steady samples are not enough, the fourth is.
    ZKUVector3 const tilt(-1.0f, 0.0f, 0.0f);
    std::vector<ZKUVector3> const three(3, tilt);
    std::vector<ZKUVector3> push;
    for (float const share : {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f,
                              -1.0f, 0.0f})
        push.push_back(tilt + ZKUVector3(0.0f, share, 0.0f));

    // Against the old gravity the tilt itself is a push that never ends.
    EXPECT_TRUE(frame(join({three, push}), 1.0f).empty());

    detector.reset();
    auto const settled = frame(join({three, {tilt}, push}), 2.0f);
    ASSERT_EQ(settled.size(), 1u);
    // The correction turns the sensor's +y into -x.
    EXPECT_NEAR(settled[0].direction.x, -1.0f, 1e-3f);
    EXPECT_NEAR(settled[0].direction.y, 0.0f, 1e-3f);
}

TEST_F(ZKASwipeDetectorTest, APredictionNeedsAnEndedSpikeAndOneUnderWay)
{
    ZKASwipe predicted;
    EXPECT_FALSE(detector.predictSwipeInProgress(predicted));
    frame(join({run(6, 1.0f), run(1, -1.0f)}), 1.0f);
    EXPECT_FALSE(detector.predictSwipeInProgress(predicted)) << "no spike under way";
    frame(run(6, -1.0f), 1.2f);
    ASSERT_TRUE(detector.predictSwipeInProgress(predicted));
    // The second spike is taken to last as long as the first (1.0 to 1.0) and to be as strong.
    EXPECT_NEAR(predicted.strength, 2.0f * 7.0f, 1e-4f);
    EXPECT_NEAR(predicted.endTime, predicted.secondSpikeStartTime, 1e-5f);
    EXPECT_NEAR(predicted.direction.x, 1.0f, 1e-3f);
}
} // namespace

namespace
{
TEST(ZKASwipeDetectorScriptTest, EachScriptedSwipeIsOneSwipeOfItsDirection)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("10 0 swipe left\n20 0 swipe right\n30 0 swipe left 1\n", error)) << error;
    ZKAInputState input;
    SwipeTestClock clock;
    ZKASwipeDetector detector(input, clock, nullptr);
    ZKHorizontalSwipeRecognizer const horizontal(ZKSwipeStrengthValidator(0.0f));
    std::vector<float> directions;
    auto const& events = script.getEvents();
    std::size_t next = 0;
    for (u32 frame = 0; frame < 40; ++frame)
    {
        input.clearAccelData();
        for (; next < events.size() && events[next].frame == frame; ++next)
            input.addAccelEntry(events[next].x, events[next].y, events[next].z);
        clock.now = static_cast<float>(frame) / 30.0f;
        IZKSwipeDetector::Swipes swipes;
        detector.update(swipes);
        for (ZKASwipe const& swipe : swipes)
        {
            EXPECT_TRUE(horizontal.evaluateSwipe(swipe)) << frame;
            directions.push_back(swipe.direction.x);
        }
    }
    // The weak third swipe stays under the detector's threshold.
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_LT(directions[0], 0.0f);
    EXPECT_GT(directions[1], 0.0f);
}
} // namespace
