/*
 * Proves that dispatching to settled subscriptions takes no memory. Ten listeners subscribe to one
 * type both with and without a target, one dispatch of each kind warms the bus up, and a counter
 * then watches the memory manager's heaps through 10000 further rounds.
 */
#include "core/message/ZKUMessageManager.h"

#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Blocks the memory manager hands out from its construction on, passing ones included: unit heaps
// count their allocations, and an expanded heap that served one shows it in its lowest free mark.
class AllocationCounter
{
public:
    AllocationCounter()
    {
        // Lowers the peak to the present use, so that earlier allocations do not show as dips.
        IZKMemoryManager::getInstance()->resetPeakMemory();
        mUnitAllocations = unitAllocations();
    }
    unsigned long count() const
    {
        unsigned long dipped = 0;
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            MemAllocatorWii::MemHeap const& record = allocator().getHeap(heap);
            // A mark below the present free memory means that a block was taken and given back. A
            // heap adds at most one however many blocks it served, so the result tells zero from
            // more than zero and is not an exact count.
            dipped += record.lowestFree < static_cast<int>(record.getFreeMemory()) ? 1 : 0;
        }
        return unitAllocations() - mUnitAllocations + dipped;
    }

private:
    static MemAllocatorWii const& allocator()
    {
        return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    }
    static unsigned long unitAllocations()
    {
        unsigned long total = 0;
        for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        {
            total += allocator().getUnitHeaps().getUnitHeap(heap).allocationCount;
        }
        return total;
    }

    unsigned long mUnitAllocations = 0;
};

class CountingListener : public ZKUListener
{
public:
    CountingListener(int priority, IZKUMessageHandler& bus) : ZKUListener(priority, bus) {}
    void processMessage(ZKUMessage const&) override { ++received; }

    unsigned long received = 0;
};

TEST(ZKUMessageManagerAllocationTest, SteadyDispatchAllocatesNothing)
{
    ZKUMessageManager bus;
    std::vector<std::unique_ptr<CountingListener>> listeners;
    for (int i = 0; i < 10; ++i)
    {
        // Priorities 0, 1 and 2 are mixed, so the dispatch passes through several priority levels.
        listeners.push_back(std::make_unique<CountingListener>(i % 3, bus));
        bus.subscribeToMessage(1, listeners.back().get());
        bus.subscribeToTargetedMessage(7, 1, listeners.back().get());
    }
    ZKUMessage const message(1);
    bus.dispatchMessage(message);
    bus.dispatchTargetedMessage(7, message);

    // Created after the warm-up, so subscribing and the first dispatches are not counted.
    AllocationCounter const counter;
    for (int i = 0; i < 10000; ++i)
    {
        bus.dispatchMessage(message);
        bus.dispatchTargetedMessage(7, message);
    }
    EXPECT_EQ(counter.count(), 0u);
    for (auto const& listener : listeners)
    {
        // Two messages in each of 10000 rounds, plus the two of the warm-up.
        EXPECT_EQ(listener->received, 20002u);
    }
}
} // namespace
