/*
 * Tests the locking of the memory manager and the alignment of the allocator made by the console
 * factory. A test allocator forwards to the real heaps but can stall a thread inside allocate,
 * which keeps the manager's lock held while other threads try to use it. A variant calls back into
 * the manager to show that the owner may take the lock again. The alignment tests read the byte
 * before each block, which records how far it was shifted.
 */
#include "core/memory/ZKMemoryManager.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/SALMemoryAllocatorFactoryWii.h"
#include "core/memory/ZKMemory.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Takes its memory from the real heaps, and can hold a caller inside allocate() until released.
class GatedAllocator : public ISALMemoryAllocator
{
public:
    // Raises inside before waiting, so the test can tell that a thread has entered, and therefore
    // holds the manager's lock, while gated is set.
    void* allocate(unsigned long size, eAllocBucket bucket) override
    {
        ++calls;
        inside = true;
        while (gated)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        inside = false;
        return zkAllocateMemory(size, bucket);
    }
    void deallocate(void* p) override
    {
        ++calls;
        zkDeallocateMemory(p);
    }
    int getArenaIndex(eAllocBucket) const override { return 0; }
    int checkPlatformMemoryIntegrity() const override { return 0; }
    void resetPeakMemory() override {}
    void endStartupPhase() override {}

    std::atomic<bool> gated{false};
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};
};

TEST(ZKMemoryManagerTest, OneLockSerialisesAllocationAndReleaseButNotFreeingNull)
{
    GatedAllocator allocator;
    ZKMemoryManager manager(allocator, true);
    // Allocated before the gate closes; afterwards this call would stall. A request for zero bytes
    // must still give a block.
    void* block = manager.allocateMemory(0, kAllocBucketGeneral);
    ASSERT_NE(block, nullptr);

    allocator.gated = true;
    std::thread holder([&] { manager.deallocateMemory(manager.allocateMemory(16, kAllocBucketGeneral)); });
    // Without this wait the other thread could take the lock first, and its release would finish
    // early.
    while (!allocator.inside)
        std::this_thread::yield();

    // The holder has already been counted and is stalled, so the count can change only through the
    // call being tested.
    int const callsBefore = allocator.calls;
    manager.deallocateMemory(nullptr); // takes no lock, so it cannot block here
    EXPECT_EQ(allocator.calls, callsBefore);

    std::atomic<bool> released{false};
    std::thread other(
        [&]
        {
            manager.deallocateMemory(block);
            released = true;
        });
    // Gives the second thread time to reach the lock. A slow start can only let the next check
    // pass, never make it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(released.load()) << "a release waits for the allocation holding the lock";
    // Must come before the joins, as both threads are stuck until the gate opens.
    allocator.gated = false;
    holder.join();
    other.join();
    EXPECT_TRUE(released.load());

    RecordingReportWriter writer;
    // Every block has been given back, so shutdown has nothing to report.
    manager.shutdown(writer);
    EXPECT_TRUE(writer.lines.empty());
}

TEST(ZKMemoryManagerTest, TheLockIsReentrantForItsOwner)
{
    // An allocator that allocates through the same manager again must not deadlock.
    class Reentrant : public GatedAllocator
    {
    public:
        void* allocate(unsigned long size, eAllocBucket bucket) override
        {
            // Only the outermost call goes back through the manager. The nested call sees a depth
            // of 1 and allocates directly, so the recursion stops after one level.
            if (depth++ == 0 && manager != nullptr)
                manager->deallocateMemory(manager->allocateMemory(8, bucket));
            --depth;
            return zkAllocateMemory(size, bucket);
        }
        ZKMemoryManager* manager = nullptr;
        int depth = 0;
    } allocator;
    ZKMemoryManager manager(allocator, true);
    // Set only after construction, because the manager needs the allocator first; until then the
    // null check skips the nested call.
    allocator.manager = &manager;
    void* p = manager.allocateMemory(32, kAllocBucketGeneral);
    EXPECT_NE(p, nullptr);
    manager.deallocateMemory(p);
    RecordingReportWriter writer;
    manager.shutdown(writer);
}

TEST(AlignedAllocatorTest, BlocksAre32ByteAlignedWithTheirDistanceBefore)
{
    std::unique_ptr<ISALMemoryAllocator> allocator(SALMemoryAllocatorFactoryWii().createMemoryAllocator());
    EXPECT_EQ(allocator->getArenaIndex(kAllocBucketGeneral), -1);
    bool sawAlreadyAligned = false;
    bool sawShifted = false;
    std::vector<void*> blocks;
    // The blocks stay allocated together and their sizes alternate between 0 and 41 to 55, so the
    // raw addresses fall at varying offsets from a 32-byte boundary and both kinds of shift occur.
    for (int i = 0; i < 16; ++i)
    {
        auto* p =
            static_cast<unsigned char*>(allocator->allocate(i % 2 == 0 ? 0 : 40 + i, kAllocBucketGeneral));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
        unsigned const distance = p[-1];
        EXPECT_GE(distance, 1u);
        EXPECT_LE(distance, 32u);
        // Distance 0 does not occur: an aligned raw block moves a full 32 bytes, which leaves room
        // for the distance byte.
        sawAlreadyAligned |= distance == 32;
        sawShifted |= distance < 32;
        blocks.push_back(p);
    }
    for (void* p : blocks)
        allocator->deallocate(p);
    EXPECT_TRUE(sawAlreadyAligned) << "a raw block that is already aligned gets distance 32";
    EXPECT_TRUE(sawShifted);
    allocator->deallocate(nullptr);
}

TEST(AlignedAllocatorTest, ARequestWhoseSizeWrapsYieldsNull)
{
    std::unique_ptr<ISALMemoryAllocator> allocator(SALMemoryAllocatorFactoryWii().createMemoryAllocator());
    // Padding added to such sizes can wrap: ~0ul - 32 plus 33 is 0. The heap would then see a tiny
    // request and the caller would get too small a block.
    for (unsigned long size : {~0ul, ~0ul - 32, ~0ul - 33})
    {
        EXPECT_EQ(allocator->allocate(size, kAllocBucketGeneral), nullptr) << size;
    }
}
} // namespace
