// The hand-feeding tracker counts each fed animal once and forgets them all when a setting goes.
#include "ai/JVRHandFeedingTracker.h"
#include "AITestSupport.h"
#include "ai/JVRMsg.h"
#include "ai/JVRNumberOfAnimalsHandFeedingComparisonFactory.h"
#include "core/message/ZKAMsg.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/eArithmeticTestType.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives the tracker, and the comparison built on it, purely through bus messages. The helper
// wraps an animal's handle in a property map and dispatches it, and the test then reads the
// outcome twice: from the tracker's count and from a comparison made by the factory over that same
// tracker.
class JVRHandFeedingTrackerTest : public AITest
{
protected:
    void feeding(unsigned int type, IZKEntity& animal)
    {
        Map const map = newMap();
        map->setProperty(kSecondEntityToken, ZKEntityHandle(&animal, &mManager), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }

    JVRHandFeedingTracker mTracker{mBus};
};

TEST_F(JVRHandFeedingTrackerTest, CountsEachAnimalOnceAndEmptiesWhenTheSettingGoes)
{
    IZKEntity& first = spawn(1, "First");
    IZKEntity& second = spawn(2, "Second");
    IZKEntity& third = spawn(3, "Third");
    JVRNumberOfAnimalsHandFeedingComparisonFactory factory(mTime, mTracker);
    Map const description = newMap();
    // With kTestEqual, 2.0f makes compare() true only at a count of exactly two, so one fed animal
    // fails it.
    description->setProperty(kTestValueFloatToken, 2.0f, kAllocBucketGeneral);
    description->setProperty(kArithmeticTestTypeToken, kTestEqual, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const twoFed(factory.create(description));
    ASSERT_NE(twoFed, nullptr);

    feeding(JVRMsg::AnimalStartedHandFeeding, first);
    feeding(JVRMsg::AnimalStartedHandFeeding, first);
    EXPECT_EQ(mTracker.getCount(), 1u);
    EXPECT_FALSE(twoFed->compare());
    feeding(JVRMsg::AnimalStartedHandFeeding, second);
    EXPECT_TRUE(twoFed->compare());
    feeding(JVRMsg::AnimalStartedHandFeeding, third);
    // Three are fed and one stops: 3 - 1 = 2, so the equality holds again.
    feeding(JVRMsg::AnimalFinishedHandFeeding, second);
    EXPECT_EQ(mTracker.getCount(), 2u);
    EXPECT_TRUE(twoFed->compare());
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingDeactivated));
    EXPECT_EQ(mTracker.getCount(), 0u);
    // The first animal was already forgotten with the setting. Its late finish must leave the
    // count at 0, not take one off below zero.
    feeding(JVRMsg::AnimalFinishedHandFeeding, first);
    EXPECT_EQ(mTracker.getCount(), 0u);
}
} // namespace
