/*
 * Checks that repeated variable writes, message dispatches and deliveries stop allocating once
 * they have run one time. Each test does its work once as a warm-up, then creates an
 * AllocationCounter and repeats the same work. The final values and update counts are checked too,
 * since a loop that did nothing would also allocate nothing.
 */
#include "logic/gamestate/GameStateTestSupport.h"

#include "logic/AllocationCounter.h"
#include "property/value/ZKPropertyMapMessage.h"

class ZKGameStateSteadyStateTest : public GameStateTest
{
};

TEST_F(ZKGameStateSteadyStateTest, WritesAndDeliveriesAllocateNothingOnceWarm)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    std::vector<ZKPropertyKey> keys;
    for (int i = 0; i < 100; ++i)
    {
        keys.push_back(k(("Variable" + std::to_string(i)).c_str()));
        // Counter is not written in this test, so the wake-ups come from the hundred numbered
        // variables.
        ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, keys.back())
            .attach(&watch(kDataSourceTypeGlobal, "Counter"));
    }
    auto const frame = [&](int value)
    {
        for (ZKPropertyKey const& key : keys)
        {
            tracker.setVariable<int>(key, value);
        }
        mChanges.update();
    };
    // The warm-up comes before the counter, which leaves out whatever is allocated on first use.
    frame(0);

    AllocationCounter const counter;
    // Starts at 1 so that every frame writes a value different from the one before, making each
    // write a real change.
    for (int value = 1; value <= 50; ++value)
    {
        frame(value);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(tracker.getVariable<int>(keys[99], 0), 50);
    // One wake-up for the warm-up frame and one for each of the 50 counted frames.
    EXPECT_EQ(mObservers.back()->updates, 51);
}

TEST_F(ZKGameStateSteadyStateTest, AMapMessageThroughAnOperatorChainAllocatesNothingOnceWarm)
{
    Description const chain =
        component(kOperatorComponentTypeCompound)
            .children({
                component(kOperatorComponentTypeHasProperty).key("PropertyKey", "IntValue"),
                component(kOperatorComponentTypeCompareValueInt)
                    .key("PropertyKey", "IntValue")
                    .set("ArithmeticTestType", kTestGreaterThan),
                component(kOperatorComponentTypeAddToValueInt)
                    .key("PropertyKey", "Counter")
                    .key("IncrementKey", "IntValue"),
                component(kOperatorComponentTypeSetValueInt)
                    .key("KeyToSet", "Last")
                    .key("SourceKey", "IntValue"),
            });
    IZKGameStateTracker& tracker = install(
        kDataSourceTypeGlobal, operators({op(kGameStateOperatorTypeMessage, "TestMapMessage", chain)}));
    ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
    // Set to 2 so that the sum in Counter differs from the number of messages.
    payload->setProperty(k("IntValue"), 2, kAllocBucketGeneral);
    ZKPropertyMapMessage const message(typeId("TestMapMessage"), payload);
    // The same message object is reused throughout, so building it is not part of what is counted.
    mBus.dispatchMessage(message);
    mChanges.update();

    AllocationCounter const counter;
    for (int i = 0; i < 100; ++i)
    {
        mBus.dispatchMessage(message);
        mChanges.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    // The warm-up message counts as well: 101 messages adding 2 each give 202.
    EXPECT_EQ(tracker.getVariable<int>(k("Counter"), 0), 202);
}
