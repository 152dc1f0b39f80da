// Gestures on top of the swipe detector: the swipe evaluators and the touches that fire on swipes,
// chains, hard swipes, the remote pulled away, and the end of a burst of a gesture.
#include "SwipeTestSupport.h"
#include "input/ZKASwipe.h"
#include "input/ZKBatInDirectionTouch.h"
#include "input/ZKChainRecognizer.h"
#include "input/ZKDownwardVerticalSwipeRecognizer.h"
#include "input/ZKHorizontalSwipeRecognizer.h"
#include "input/ZKPullAwayFromScreenTouch.h"
#include "input/ZKRememberedTouch.h"
#include "input/ZKSingleSwipeRecognizer.h"
#include "input/ZKTouchEndedTouch.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

namespace
{
// What the detector finds next, and how often it was reset; shared with the touch that owns it.
struct TouchTestSwipes
{
    // Swipes the next update hands over; that update also empties the list.
    std::vector<ZKASwipe> next;
    int resets = 0;
};

// Stands in for motion analysis: a test queues swipes and the touch receives them at its next
// check. The touch is given the detector with new, so the test reaches it through the shared
// TouchTestSwipes, which must outlive the touch.
class TouchTestDetector : public IZKSwipeDetector
{
public:
    explicit TouchTestDetector(TouchTestSwipes& swipes) : mSwipes(swipes) {}
    void reset() override { ++mSwipes.resets; }
    void update(Swipes& swipes) override
    {
        swipes.insert(swipes.end(), mSwipes.next.begin(), mSwipes.next.end());
        // Each swipe is found once. Without this a later check would see it again, and tests of
        // dropped swipes would prove nothing.
        mSwipes.next.clear();
    }
    bool predictSwipeInProgress(ZKASwipe&) const override { return false; }

private:
    TouchTestSwipes& mSwipes;
};

// The direction is taken as given, not normalised, and strength and peak are independent, so a
// test can make one pass while the other fails.
ZKASwipe touchTestSwipe(float strength, float x, float y, float peak = 1.0f)
{
    ZKASwipe swipe;
    swipe.strength = strength;
    swipe.direction = ZKUVector3(x, y, 0.0f);
    swipe.peakMagnitude = peak;
    return swipe;
}

class ZKTouchTest : public ::testing::Test
{
protected:
    ZKURefCountedPtr<IZKPropertyMap> newMap() const
    {
        return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    }
    // Runs the touch once at time now with the given swipes found.
    bool check(IZKTouch& touch, float now, std::vector<ZKASwipe> swipes = {})
    {
        clock.now = now;
        // Replaces whatever was queued, so a check without swipes is a frame in which nothing was
        // found.
        found.next = std::move(swipes);
        return touch.checkTouchHappened(results);
    }

    SwipeTestClock clock;
    TouchTestSwipes found;
    ZKURefCountedPtr<IZKPropertyMap> results = newMap();
    ZKSwipeStrengthValidator validator{5.0f};
    ZKHorizontalSwipeRecognizer horizontal{validator};
};

TEST_F(ZKTouchTest, EvaluatorsAreStrictAboutStrengthAndDirection)
{
    ZKVerticalSwipeRecognizer const vertical(validator);
    ZKDownwardVerticalSwipeRecognizer const downward(validator);
    struct Case
    {
        char const* name;
        ZKASwipe swipe;
        bool strong, horizontal, vertical, downward;
    };
    // Direction is judged by the larger component regardless of sign, so -0.9 across counts as
    // horizontal, and downward is negative y. Equal components of 0.7 belong to neither axis. The
    // last case points sideways but has exactly the strength 5, which is refused, and the
    // direction recognizers refuse it too.
    Case const cases[] = {
        {"sideways", touchTestSwipe(6.0f, -0.9f, 0.1f), true, true, false, false},
        {"down", touchTestSwipe(6.0f, 0.1f, -0.9f), true, false, true, true},
        {"up", touchTestSwipe(6.0f, 0.1f, 0.9f), true, false, true, false},
        {"a perfect diagonal", touchTestSwipe(6.0f, 0.7f, -0.7f), true, false, false, false},
        {"exactly the minimum strength", touchTestSwipe(5.0f, 1.0f, -0.1f), false, false, false, false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(validator.evaluateSwipe(c.swipe), c.strong) << c.name;
        EXPECT_EQ(horizontal.evaluateSwipe(c.swipe), c.horizontal) << c.name;
        EXPECT_EQ(vertical.evaluateSwipe(c.swipe), c.vertical) << c.name;
        EXPECT_EQ(downward.evaluateSwipe(c.swipe), c.downward) << c.name;
    }
}

TEST_F(ZKTouchTest, ASingleSwipeReportsTheFirstAcceptedSwipeThenRestsForItsTimeout)
{
    ZKSingleSwipeRecognizer touch(clock, nullptr, horizontal, validator, new TouchTestDetector(found));
    EXPECT_FALSE(check(touch, 1.0f, {touchTestSwipe(2.0f, 1.0f, 0.0f)})) << "too weak";
    // The first swipe is strong enough but vertical. The second is accepted and reported with 7,
    // although the third is stronger.
    ASSERT_TRUE(check(touch, 1.1f, {touchTestSwipe(6.0f, 0.0f, 1.0f), touchTestSwipe(7.0f, -1.0f, 0.0f),
                                    touchTestSwipe(8.0f, 1.0f, 0.0f)}));
    EXPECT_EQ(results->getPropertyConst<float>(kSwipeMagnitudeToken), 7.0f);
    EXPECT_EQ(results->getPropertyConst<ZKUVector3>(kSwipeDirectionToken), ZKUVector3(-1.0f, 0.0f, 0.0f));
    // Swipes within the second after are dropped, not kept for later; a reset does not end the rest.
    touch.reset();
    // Only 0.9 s have passed since the hit at 1.1, and the timeout is 1 s.
    EXPECT_FALSE(check(touch, 2.0f, {touchTestSwipe(9.0f, 1.0f, 0.0f)}));
    // The rest is over after 1.1 s, but the swipe from 2.0 is gone, so there is nothing to report.
    EXPECT_FALSE(check(touch, 2.2f));
    EXPECT_TRUE(check(touch, 2.2f, {touchTestSwipe(9.0f, 1.0f, 0.0f)}));
    EXPECT_EQ(found.resets, 2) << "once when built, once by the reset";
}

TEST_F(ZKTouchTest, AChainFiresOnEverySwipePastItsMinimumUntilAGapBreaksIt)
{
    ZKChainRecognizer chain(clock, nullptr, horizontal, validator, new TouchTestDetector(found));
    ZKASwipe const swipe = touchTestSwipe(6.0f, 1.0f, 0.0f);
    // Two in one frame both count; four in all report nothing, the fifth does.
    EXPECT_FALSE(check(chain, 1.00f, {swipe, swipe}));
    // The weak swipe is neither counted nor breaks the chain: the count goes from 2 to 3.
    EXPECT_FALSE(check(chain, 1.05f, {swipe, touchTestSwipe(2.0f, 1.0f, 0.0f)}));
    EXPECT_FALSE(check(chain, 1.10f, {swipe}));
    // The count goes from 4 to 6. Without a configuration the minimum is 4, and a chain fires only
    // once it is longer than that.
    ASSERT_TRUE(check(chain, 1.15f, {swipe, touchTestSwipe(6.5f, 1.0f, 0.0f)}));
    EXPECT_EQ(results->getPropertyConst<float>(kSwipeMagnitudeToken), 6.5f) << "the last of the frame";
    EXPECT_TRUE(check(chain, 1.20f, {swipe}));
    // More than 0.1 s without an accepted swipe starts over.
    EXPECT_FALSE(check(chain, 1.35f));
    // The check at 1.35 came 0.15 s after the last accepted swipe and ended the chain, so these
    // four count from zero and are still not more than 4.
    EXPECT_FALSE(check(chain, 1.40f, {swipe, swipe, swipe, swipe}));
    EXPECT_TRUE(check(chain, 1.45f, {swipe}));

    // A configured minimum, and a new one set later, which also starts a new chain.
    ZKURefCountedPtr<IZKPropertyMap> const config = newMap();
    config->setProperty(kMinChainLengthToken, 1, kAllocBucketGeneral);
    ZKChainRecognizer shortChain(clock, config, horizontal, validator, new TouchTestDetector(found));
    EXPECT_FALSE(check(shortChain, 2.0f, {swipe}));
    EXPECT_TRUE(check(shortChain, 2.05f, {swipe}));
    shortChain.setMinChainLength(2);
    // Exactly two swipes do not exceed the new minimum of 2. Had the two from before the change
    // been kept, the count would be 4 and this would fire.
    EXPECT_FALSE(check(shortChain, 2.1f, {swipe, swipe}));
    EXPECT_TRUE(check(shortChain, 2.15f, {swipe}));
}

TEST_F(ZKTouchTest, ABatComparesThePeakAndForgetsTheSwipeOnceItFires)
{
    ZKBatInDirectionTouch bat(0.4f, new TouchTestDetector(found));
    // Unlike the single swipe, the bat does not reset its detector when built.
    EXPECT_EQ(found.resets, 0);
    // A strength of 100 does not help: the peak is compared, and 0.4 is not more than the limit of
    // 0.4.
    EXPECT_FALSE(check(bat, 1.0f, {touchTestSwipe(100.0f, 1.0f, 0.0f, 0.4f)}));
    ASSERT_TRUE(check(bat, 1.1f, {touchTestSwipe(0.0f, 0.6f, 0.8f, 2.0f)}));
    ZKUVector3 const vector = results->getPropertyConst<ZKUVector3>(kSwipeVectorToken);
    // The vector is the direction times the peak with y turned around: 0.6 * 2 = 1.2 and -(0.8 *
    // 2) = -1.6.
    EXPECT_FLOAT_EQ(vector.x, 1.2f);
    EXPECT_FLOAT_EQ(vector.y, -1.6f);
    EXPECT_EQ(found.resets, 1);
}

TEST_F(ZKTouchTest, PullingAwayIsMeasuredFromTheNearestPointSinceThePointerWasFound)
{
    ZKAInputState input;
    ZKPullAwayFromScreenTouch pull(input, 0.1f);
    auto at = [&](float distance, bool valid = true) {
        input.setPointerValid(valid);
        input.setPointerDistance(distance);
        return pull.checkTouchHappened(results);
    };
    EXPECT_FALSE(at(1.0f)) << "the check that sets the start";
    EXPECT_FALSE(at(0.8f));
    // This is 0.1 beyond the nearest point, 0.8, which is not more than the limit.
    EXPECT_FALSE(at(0.9f));
    EXPECT_TRUE(at(0.95f)) << "0.15 beyond the nearest, 0.8";
    // Firing forgets the start, and this check sets the next one. Measured from 0.95, the 0.25
    // would have fired again.
    EXPECT_FALSE(at(1.2f)) << "a new start after firing";
    // The distance of 0 from a lost pointer must not count as the nearest point, or the 2.0 after
    // it would fire.
    EXPECT_FALSE(at(0.0f, false));
    EXPECT_FALSE(at(2.0f)) << "lost and found: measured from the new distance";
    EXPECT_TRUE(at(2.2f));
}

TEST_F(ZKTouchTest, AnEndedTouchFiresOnceAfterABurstOfItsRememberedTouch)
{
    // Kept as a plain pointer only to set the minimum before the chain is handed to the remembered
    // touch.
    auto* chain = new ZKChainRecognizer(clock, nullptr, horizontal, validator, new TouchTestDetector(found));
    // With a minimum of 0 a single accepted swipe is already enough to fire.
    chain->setMinChainLength(0);
    ZKRememberedTouch remembered(chain, clock);
    ZKTouchEndedTouch ended(remembered, 0.5f);
    ZKASwipe const swipe = touchTestSwipe(6.0f, 1.0f, 0.0f);
    // Never fired since its reset: the whole time since start-up counts, and nothing ends.
    clock.now = 10.0f;
    EXPECT_EQ(remembered.getTimeSinceLastTouch(), 10.0f);
    // The 10 s are far more than the 0.5 s limit, but there was no touch that could have ended.
    EXPECT_FALSE(ended.checkTouchHappened(results));

    EXPECT_TRUE(check(remembered, 10.0f, {swipe}));
    EXPECT_FALSE(ended.checkTouchHappened(results));
    EXPECT_TRUE(check(remembered, 10.3f, {swipe}));
    EXPECT_FALSE(ended.checkTouchHappened(results));
    clock.now = 10.9f;
    // The last touch was at 10.3, so 0.6 s have passed, more than the limit of 0.5. The touch at
    // 10.3 had prolonged the burst begun at 10.0.
    EXPECT_TRUE(ended.checkTouchHappened(results));
    EXPECT_FALSE(ended.checkTouchHappened(results)) << "once per burst";
}
} // namespace
