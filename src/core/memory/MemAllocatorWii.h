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
        // The console heap keeps the fewest free bytes as it hands out blocks; this copies its count
        // whenever the record is read, so an allocation keeps it only once.
        int lowestFree;

        bool holds(void const* p) const { return p >= start && p < end; }
        unsigned int getFreeMemory() const { return MEMGetTotalFreeSizeForExpHeap(heap); }
        unsigned int getMemoryInUse() const { return poolSize - getFreeMemory(); }
        unsigned int getPeakTotalMemory();
        void readCounts();
    };

    // Carves the heaps (once per process) and returns the allocator's storage from "Setting1";
    // null when the allocator exists already.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p);

    MemAllocatorWii();

    // Both run on every allocation and release, so their common ways are inline.
    void* allocate(unsigned long size, eAllocBucket bucket) override;
    void deallocate(void* p) override;
    // allocate's first way: a block of a unit heap after start-up, or null.
    void* allocateFromUnitHeaps(unsigned long size, eAllocBucket bucket)
    {
        return !mStartupPhase && bucket != kAllocBucketStrings && bucket != kAllocBucketWideStrings
                   ? mUnitHeaps.allocate(size)
                   : nullptr;
    }
    // deallocate's first way: true when a unit heap held p and took it back.
    bool deallocateToUnitHeaps(void* p) { return mUnitHeaps.deallocate(p); }
    // allocate's second way: the bucket's heap and the ones after it, then "General1".
    void* allocateFromHeaps(unsigned long size, eAllocBucket bucket);
    // deallocate's second way: frees into the expanded heap whose range holds p; ignores a pointer
    // that none holds.
    void deallocateToHeaps(void* p);
    int getArenaIndex(eAllocBucket bucket) const override;
    int checkPlatformMemoryIntegrity() const override { return 0; }
    void resetPeakMemory() override;
    void endStartupPhase() override { mStartupPhase = false; }

    bool isInStartupPhase() const { return mStartupPhase; }
    unsigned long getUnitHeapMemoryInUse() const { return mUnitHeaps.getMemoryInUse(); }
    unsigned long reportHeapInformation(char lines[][256], unsigned long lineLimit) const;
    MemHeap const& getHeap(int index) const
    {
        mHeaps[index].readCounts();
        return mHeaps[index];
    }
    ZKUnitHeapWii const& getUnitHeaps() const { return mUnitHeaps; }
    // The heap whose range holds p, or -1.
    int findHeap(void const* p) const;
    static unsigned int heapOfBucket(eAllocBucket bucket)
    {
        return bucket < kNumAllocBuckets ? mBucketMap[bucket] : static_cast<unsigned int>(kGeneral1);
    }

    // The heap group a bucket's blocks are counted under.
    static u16 groupOfBucket(eAllocBucket bucket)
    {
        return bucket < kNumAllocBuckets ? static_cast<u16>(bucket) : kMEMStandInNoGroup;
    }

    static unsigned int mBucketMap[kNumAllocBuckets];
    static MemHeap sMemHeaps[kNumHeaps];
    static bool sCreated;
    // Heap "General2" with 32-byte alignment, for the remote library's allocation callbacks.
    static MEMAllocator DemoAllocator2;

private:
    // The heaps after `first`, then "General1", once `first` could not give the block.
    void* allocateFromLaterHeaps(unsigned long size, eAllocBucket bucket, int first);
    static int alignmentFor(unsigned long size)
    {
        return size > kLargeBlockSize ? -kBlockAlignment : kBlockAlignment;
    }

    static constexpr int kBlockAlignment = 4;

    mutable MemHeap mHeaps[kNumHeaps];
    bool mStartupPhase;
    ZKUnitHeapWii mUnitHeaps;

    static ZKUnitHeapWii sUnitHeaps;
};

inline void* MemAllocatorWii::allocate(unsigned long size, eAllocBucket bucket)
{
    void* const block = allocateFromUnitHeaps(size, bucket);
    return block != nullptr ? block : allocateFromHeaps(size, bucket);
}

// The bucket's own heap gives nearly every block, so that attempt is inline. Each block is taken in
// its bucket's group, so that the memory report can count a heap's bytes by bucket.
inline void* MemAllocatorWii::allocateFromHeaps(unsigned long size, eAllocBucket bucket)
{
    if (size > 0xFFFFFFFFul)
    {
        return nullptr;
    }
    int const first = static_cast<int>(heapOfBucket(bucket));
    void* block = MEMStandInAllocFromExpHeapInGroup(mHeaps[first].heap, static_cast<u32>(size), alignmentFor(size),
                                                    groupOfBucket(bucket));
    return block != nullptr ? block : allocateFromLaterHeaps(size, bucket, first);
}

inline int MemAllocatorWii::findHeap(void const* p) const
{
    // Each arena's heaps lie in heap order and their ranges never overlap, so the general heaps,
    // which hold most blocks, can be asked first.
    if (p >= mHeaps[kSetting2].start && p < mHeaps[kGeneral2].end)
    {
        return p >= mHeaps[kGeneral2].start ? kGeneral2 : kSetting2;
    }
    if (p < mHeaps[kFrame1].start || p >= mHeaps[kGeneral1].end)
    {
        return -1;
    }
    // The unit heaps lie between "Setting1" and "General1": a pointer there is in no heap (-1).
    int heap = kGeneral1;
    while (heap >= kFrame1 && !mHeaps[heap].holds(p))
    {
        --heap;
    }
    return heap;
}

inline void MemAllocatorWii::deallocateToHeaps(void* p)
{
    int const heap = findHeap(p);
    if (heap >= 0)
    {
        MEMFreeToExpHeap(mHeaps[heap].heap, p);
    }
}

inline void MemAllocatorWii::deallocate(void* p)
{
    // The unit heaps' range lies apart from every expanded heap's, so it can be asked first: small
    // blocks are the most frequent.
    if (!deallocateToUnitHeaps(p))
    {
        deallocateToHeaps(p);
    }
}
