/*
 * Checks two kinds of timed update made from property maps: one is due once a fixed time has
 * passed, the other after a random time between two bounds. The tests move the fixture's clock
 * with advance and ask isDue, so they do not wait in real time.
 */
#include "resource/timing/ZKTimedUpdateFactory.h"

#include "core/math/ZKRuntimeRand.h"
#include "logic/rules/ComparisonTestSupport.h"
#include "resource/timing/ZKTimedUpdate.h"

#include <memory>

namespace
{
class ZKTimedUpdateFactoryTest : public ComparisonTest
{
protected:
    // Seconds until the update is next due, checked every 100 ms; -1 when not within 10 s.
    float secondsToDue(ZKTimedUpdate& update)
    {
        // The answer can be up to 0.1 s late because of the polling. A random update starts its
        // next countdown by itself once due, so repeated calls measure one countdown after
        // another.
        for (int tenths = 1; tenths <= 100; ++tenths)
        {
            advance(100);
            if (update.isDue())
            {
                return 0.1f * tenths;
            }
        }
        return -1.0f;
    }

    ZKTimedUpdateFactory mFactory{mTime};
};

TEST_F(ZKTimedUpdateFactoryTest, AConstantUpdateIsDueAfterItsTimeUntilReset)
{
    ZKURefCountedPtr<IZKPropertyMap> const noTime = newMap();
    std::unique_ptr<ZKTimedUpdate> const anyTime(mFactory.createConstant(*noTime));
    ASSERT_NE(anyTime, nullptr);
    EXPECT_FALSE(anyTime->isDue());
    advance(1);
    EXPECT_TRUE(anyTime->isDue()) << "without \"TimeInMs\", after any time";

    ZKURefCountedPtr<IZKPropertyMap> const halfSecond = newMap();
    halfSecond->setProperty(kTimeInMsToken, 500u, kAllocBucketGeneral);
    std::unique_ptr<ZKTimedUpdate> const paced(mFactory.createConstant(*halfSecond));
    // Exactly 500 ms is not enough; the update is due from 501 ms on.
    advance(500);
    EXPECT_FALSE(paced->isDue());
    advance(1);
    EXPECT_TRUE(paced->isDue());
    paced->reset();
    EXPECT_FALSE(paced->isDue());
}

TEST_F(ZKTimedUpdateFactoryTest, ARandomUpdateIsDueBetweenTheDescriptionsBoundsWhileItLives)
{
    // A fixed seed keeps the drawn times the same from run to run.
    ZKRuntimeRand::srand(3);
    ZKURefCountedPtr<IZKPropertyMap> description = newMap();
    description->setProperty(kMinimumBlockingTimeToken, 2.0f, kAllocBucketGeneral);
    description->setProperty(kMaximumBlockingTimeToken, 3.0f, kAllocBucketGeneral);
    std::unique_ptr<ZKTimedUpdate> const update(mFactory.createRandom(*description));
    ASSERT_NE(update, nullptr);
    for (int run = 0; run < 5; ++run)
    {
        float const due = secondsToDue(*update);
        EXPECT_GE(due, 2.0f) << "the first countdown does not start below the minimum";
        EXPECT_LE(due, 3.1f);
    }
    // The bounds are read at each draw: the next countdown follows the description.
    description->setProperty(kMinimumBlockingTimeToken, 6.0f, kAllocBucketGeneral);
    description->setProperty(kMaximumBlockingTimeToken, 6.0f, kAllocBucketGeneral);
    // The countdown now running was drawn from the old bounds, so it has to run out before the new
    // ones can be measured.
    secondsToDue(*update);
    EXPECT_NEAR(secondsToDue(*update), 6.0f, 0.11f);

    // Drops the test's reference, which must be the last one: the update may not keep the map
    // alive. A countdown already drawn still ends once, so the first result is passed over and
    // only the second must be -1.
    description = ZKURefCountedPtr<IZKPropertyMap>();
    secondsToDue(*update);
    EXPECT_EQ(secondsToDue(*update), -1.0f) << "a destroyed description ends the countdowns";
}
} // namespace
