#pragma once
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/ZKUnitHeapWii.h"

#include "console/MEM.h"

#include <cstddef>

// The console's platform allocator: carves the two memory arenas once into six named expanded heaps
// and the unit heaps, and serves each request from the heaps its bucket may use.
class MemAllocatorWii final : public ISALMemoryAllocator
{
public:
    static constexpr int kNumHeaps = 6;
    enum eHeap
    {
        kFrame1,
        kLoading1,
        kSetting1,
        kGeneral1,
        kSetting2,
        kGeneral2,
    };
    // Requests above this size are taken from the high end of a heap.
    static constexpr unsigned long kLargeBlockSize = 4096;

    struct MemHeap
    {
        unsigned char* start;
        unsigned char* end; // one past the heap
        MEMHeapHandle heap;
        MEMAllocator allocator;
        char const* name;
        unsigned int poolSize;
        int lowestFree;

        bool holds(void const* p) const { return p >= start && p < end; }
        unsigned int getFreeMemory() const { return MEMGetTotalFreeSizeForExpHeap(heap); }
        unsigned int getMemoryInUse() const { return poolSize - getFreeMemory(); }
        unsigned int getPeakTotalMemory();
        void notePeak();
    };

    // Carves the heaps (once per process) and returns the allocator's storage from "Setting1";
    // null when the allocator exists already.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p);

    MemAllocatorWii();

    // Both run on every allocation and release, so their unit-heap parts are inline.
    void* allocate(unsigned long size, eAllocBucket bucket) override;
    void deallocate(void* p) override;
    int getArenaIndex(eAllocBucket bucket) const override;
    int checkPlatformMemoryIntegrity() const override { return 0; }
    void resetPeakMemory() override;
    void endStartupPhase() override { mStartupPhase = false; }

    bool isInStartupPhase() const { return mStartupPhase; }
    unsigned long getUnitHeapMemoryInUse() const { return mUnitHeaps.getMemoryInUse(); }
    unsigned long reportHeapInformation(char lines[][256], unsigned long lineLimit) const;
    MemHeap const& getHeap(int index) const { return mHeaps[index]; }
    ZKUnitHeapWii const& getUnitHeaps() const { return mUnitHeaps; }
    // The heap whose range holds p, or -1.
    int findHeap(void const* p) const;
    static unsigned int heapOfBucket(eAllocBucket bucket);

    static unsigned int mBucketMap[kNumAllocBuckets];
    static MemHeap sMemHeaps[kNumHeaps];
    static bool sCreated;
    // Heap "General2" with 32-byte alignment, for the remote library's allocation callbacks.
    static MEMAllocator DemoAllocator2;

private:
    // The bucket's heap and the ones after it, then "General1".
    void* allocateFromHeaps(unsigned long size, eAllocBucket bucket);
    void* allocateFromHeap(int heap, unsigned long size);
    // Frees into the expanded heap whose range holds p; ignores a pointer that none holds.
    void deallocateToHeaps(void* p);

    mutable MemHeap mHeaps[kNumHeaps];
    bool mStartupPhase;
    ZKUnitHeapWii mUnitHeaps;

    static ZKUnitHeapWii sUnitHeaps;
};

inline void* MemAllocatorWii::allocate(unsigned long size, eAllocBucket bucket)
{
    if (!mStartupPhase && bucket != kAllocBucketStrings && bucket != kAllocBucketWideStrings)
    {
        if (void* block = mUnitHeaps.allocate(size))
        {
            return block;
        }
    }
    return allocateFromHeaps(size, bucket);
}

inline void MemAllocatorWii::deallocate(void* p)
{
    // The unit heaps' range lies apart from every expanded heap's, so it can be asked first: small
    // blocks are the most frequent.
    if (!mUnitHeaps.deallocate(p))
    {
        deallocateToHeaps(p);
    }
}
