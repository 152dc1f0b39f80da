#include "logic/gamestate/GameStateTestSupport.h"

#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// Counts what the memory manager hands out while it lives: blocks taken from its unit heaps, and
// whether any expanded heap ever had less free space than at the start (an allocation, even one
// given back at once, lowers it).
class AllocationCounter
{
public:
    AllocationCounter()
    {
        IZKMemoryManager::getInstance()->resetPeakMemory();
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            mFree[heap] = allocator().getHeap(heap).getFreeMemory();
        }
        mUnitBlocks = unitBlocks();
    }

    // Unit-heap blocks taken, plus one per expanded heap that went below its starting free space.
    unsigned long allocations() const
    {
        unsigned long count = unitBlocks() - mUnitBlocks;
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            count += allocator().getHeap(heap).lowestFree < static_cast<int>(mFree[heap]) ? 1 : 0;
        }
        return count;
    }

private:
    static MemAllocatorWii const& allocator()
    {
        return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    }
    static unsigned long unitBlocks()
    {
        unsigned long count = 0;
        for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        {
            count += allocator().getUnitHeaps().getUnitHeap(heap).allocationCount;
        }
        return count;
    }

    unsigned int mFree[MemAllocatorWii::kNumHeaps];
    unsigned long mUnitBlocks;
};
} // namespace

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
    frame(0);

    AllocationCounter const counter;
    for (int value = 1; value <= 50; ++value)
    {
        frame(value);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(tracker.getVariable<int>(keys[99], 0), 50);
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
    payload->setProperty(k("IntValue"), 2, kAllocBucketGeneral);
    ZKPropertyMapMessage const message(typeId("TestMapMessage"), payload);
    mBus.dispatchMessage(message);
    mChanges.update();

    AllocationCounter const counter;
    for (int i = 0; i < 100; ++i)
    {
        mBus.dispatchMessage(message);
        mChanges.update();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(tracker.getVariable<int>(k("Counter"), 0), 202);
}
