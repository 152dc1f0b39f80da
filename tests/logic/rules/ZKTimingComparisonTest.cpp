/*
 * Checks comparisons whose answer depends on elapsed time or on random draws. Tests move a fake
 * clock by hand with advance() and seed the random generator where chance matters, so no real
 * waiting takes place. Timers count from the moment their comparison is built or reset, which is
 * why build order and clock steps must stay as they are.
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKRandomChanceComparisonFactory.h"
#include "logic/rules/ZKRandomCountdownComparisonFactory.h"
#include "logic/rules/ZKTimeOutComparisonFactory.h"

#include "core/math/ZKRuntimeRand.h"

#include <memory>

namespace
{
ZKPropertyKey const kLow{ZKStringToken("Low")};
ZKPropertyKey const kHigh{ZKStringToken("High")};

class ZKTimingComparisonTest : public ComparisonTest
{
protected:
    std::unique_ptr<IZKComparison> build(IZKComparisonFactory&& factory,
                                         ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        return std::unique_ptr<IZKComparison>(factory.create(description));
    }
    // The bounds, in seconds, go into the table as variables, and the description only names their
    // keys. Each call overwrites the same two variables in mTable.
    ZKURefCountedPtr<IZKPropertyMap> countdown(float low, float high) const
    {
        mTable->setProperty(kLow, low, kAllocBucketGeneral);
        mTable->setProperty(kHigh, high, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kMinTimeToken, kLow, kAllocBucketGeneral);
        description->setProperty(kMaxTimeToken, kHigh, kAllocBucketGeneral);
        ZKVariableTableRef::write(*description, mTable.get());
        return description;
    }
    // Seconds until the comparison next passes, checked every 100 ms; -1 when not within limit.
    float secondsToPass(IZKComparison& comparison, float limit = 10.0f)
    {
        // The clock moves before each check, so the smallest result is 0.1 and a pass is seen up
        // to 100 ms late. Callers therefore allow 0.1 above an upper bound. The clock stays where
        // the pass was found, so a second call measures from there.
        for (float elapsed = 0.1f; elapsed <= limit; elapsed += 0.1f)
        {
            advance(100);
            if (comparison.compare())
            {
                return elapsed;
            }
        }
        return -1.0f;
    }

    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
};

TEST_F(ZKTimingComparisonTest, ATimeoutOfZeroPassesFromTheNextMillisecondUntilReset)
{
    // Without a time the timeout is 0 ms, and the elapsed time must exceed it: 0 > 0 fails, 1 > 0
    // passes. Passing does not restart the timer; only reset() does.
    std::unique_ptr<IZKComparison> const timeout = build(ZKTimeOutComparisonFactory(mTime), newMap());
    EXPECT_FALSE(timeout->compare());
    advance(1);
    EXPECT_TRUE(timeout->compare());
    advance(1000);
    EXPECT_TRUE(timeout->compare());
    timeout->reset();
    EXPECT_FALSE(timeout->compare());

    ZKURefCountedPtr<IZKPropertyMap> const halfSecond = newMap();
    halfSecond->setProperty(kTimeInMsToken, 500u, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const longer = build(ZKTimeOutComparisonFactory(mTime), halfSecond);
    // Exactly 500 ms is still too early, and 501 passes. The clock already stood at 1001 ms past
    // the test's start, so this also shows that counting begins at the build.
    advance(500);
    EXPECT_FALSE(longer->compare());
    advance(1);
    EXPECT_TRUE(longer->compare());
}

TEST_F(ZKTimingComparisonTest, PercentChanceDrawsBelowNinetyNine)
{
    ZKRuntimeRand::srand(7);
    // The -1 has two roles. As a percentage it must pass every time, like 99; as an expected count
    // it selects the approximate check below.
    for (auto [percent, expected] : {std::pair{0, 0}, {99, 990}, {-1, 990}, {50, -1}})
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kPercentChanceToken, percent, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const chance = build(ZKRandomChanceComparisonFactory(), description);
        int passes = 0;
        for (int i = 0; i < 990; ++i)
        {
            passes += chance->compare() ? 1 : 0;
        }
        if (expected >= 0)
        {
            EXPECT_EQ(passes, expected) << percent;
        }
        else
        {
            // Draws take 99 values, so 50 percent passes in 50 of 99 cases, and 990 tries give 500
            // on average. The margin of 60 is nearly four standard deviations.
            EXPECT_NEAR(passes, 500, 60) << "50 in 99";
        }
    }
}

TEST_F(ZKTimingComparisonTest, ACountdownFiresFirstFromZeroThenBetweenItsBounds)
{
    for (unsigned int seed = 1; seed <= 20; ++seed)
    {
        ZKRuntimeRand::srand(seed);
        ZKURefCountedPtr<IZKPropertyMap> const description = countdown(2.0f, 5.0f);
        // Ignoring the minimum shifts the first countdown down by it, so bounds of 2 and 5 give 0
        // to 3 seconds. Later countdowns use the full 2 to 5.
        description->setProperty(kIgnoreInitialMinTimeToken, true, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const fires =
            build(ZKRandomCountdownComparisonFactory(mTime), description);
        float const first = secondsToPass(*fires);
        EXPECT_GE(first, 0.0f);
        EXPECT_LE(first, 3.1f);
        // There is no reset() in between: passing by itself starts the next countdown.
        float const second = secondsToPass(*fires);
        EXPECT_GE(second, 2.0f);
        EXPECT_LE(second, 5.1f);
    }
}

TEST_F(ZKTimingComparisonTest, ADisabledCountdownNeverFires)
{
    // A negative minimum switches the countdown off, so no pass is seen within the ten seconds
    // tried.
    ZKURefCountedPtr<IZKPropertyMap> const disabled = countdown(-1.0f, 5.0f);
    std::unique_ptr<IZKComparison> const never = build(ZKRandomCountdownComparisonFactory(mTime), disabled);
    EXPECT_EQ(secondsToPass(*never), -1.0f);

    // With false as the wanted value, a countdown that has not fired counts as a pass, so it
    // succeeds at once without moving the clock.
    disabled->setProperty(kTestValueBoolToken, false, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const always = build(ZKRandomCountdownComparisonFactory(mTime), disabled);
    EXPECT_TRUE(always->compare());

    // No table means no bounds to read, which behaves like a disabled countdown instead of firing
    // immediately.
    ZKURefCountedPtr<IZKPropertyMap> const noTable = newMap();
    std::unique_ptr<IZKComparison> const tableless =
        build(ZKRandomCountdownComparisonFactory(mTime), noTable);
    EXPECT_EQ(secondsToPass(*tableless), -1.0f);
}
} // namespace
