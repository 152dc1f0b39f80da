#pragma once
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryDumperWii.h"
#include "core/platform/TALCriticalSectionWii.h"

#include <atomic>

class ZKMemoryManager final : public IZKMemoryManager
{
public:
    ZKMemoryManager(ISALMemoryAllocator& allocator, bool ownsLock);

    // The one process-wide manager (what getInstance() returns), for callers that allocate through
    // it on every small request and so call it directly.
    static ZKMemoryManager* getSingleton()
    {
        ZKMemoryManager* const manager = getSingletonIfCreated();
        return manager != nullptr ? manager : createSingleton();
    }
    // The manager when it was made already, else null: lets a caller make it out of line.
    static ZKMemoryManager* getSingletonIfCreated() { return sSingleton.load(std::memory_order_acquire); }

    // Deletes the lock when this manager owns it; the writer is not used.
    void shutdown(ISALReportWriter& writer) override;
    // Both run on every allocation and release, so they are inline.
    void* allocateMemory(unsigned long size, eAllocBucket bucket) override;
    void deallocateMemory(void* p) override;
    void enableDumpReport(eDumpReportLevel) override {}
    void disableDeallocationStack() override {}
    void switchStage(char const*) override {}
    void dumpLabeledMemory(ISALReportWriter&) override {}
    // Writes the state of every heap (per-bucket counts are not kept).
    void reportMemory(ISALReportWriter& writer) override;
    void checkMemoryIntegrity(eMemoryIntegrityCheckType) override {}
    void resetPeakMemory() override;
    void reportHeap(unsigned int) const override {}
    void resetHeap(unsigned int) override {}
    void incrementFrame() override {}
    ISALMemoryAllocator* getMemoryAllocator() override { return &mAllocator; }
    void pushAllocLabel(ZKStringToken const&) override {}
    void popAllocLabel() override {}
    ZKStringToken const* getCurrentAllocLabel() const override { return nullptr; }

private:
    static ZKMemoryManager* createSingleton();
    // The general ways, out of line: taking the lock, or past the unit heaps of the console's
    // allocator with the lock entered by tryEnterWithoutCall (leaving it).
    [[gnu::noinline]] void* allocateTakingLock(unsigned long size, eAllocBucket bucket);
    [[gnu::noinline]] void* allocateHoldingLock(unsigned long size, eAllocBucket bucket);
    [[gnu::noinline]] void deallocateTakingLock(void* p);
    [[gnu::noinline]] void deallocateHoldingLock(void* p);

    // The console's lock, the only kind there is: its calls are direct.
    TALCriticalSectionWii* mpLock;
    ISALMemoryAllocator& mAllocator;
    bool mOwnsLock;
    ZKMemoryDumperWii mDumper;
    // The allocator again when it is the console's, whose calls are then direct; otherwise null.
    MemAllocatorWii* mpConsoleAllocator;

    static std::atomic<ZKMemoryManager*> sSingleton;
};

// The main thread's unit-heap allocations and frees, with no other thread at the lock, call
// nothing, so they save no register; everything else goes the general way.
inline void* ZKMemoryManager::allocateMemory(unsigned long size, eAllocBucket bucket)
{
    unsigned long const request = size == 0 ? 1 : size;
    if (mpConsoleAllocator != nullptr && mpLock->tryEnterWithoutCall())
    {
        void* const block = mpConsoleAllocator->allocateFromUnitHeaps(request, bucket);
        if (block != nullptr)
        {
            mpLock->leaveAfterTryEnter();
            return block;
        }
        return allocateHoldingLock(request, bucket);
    }
    return allocateTakingLock(request, bucket);
}

inline void ZKMemoryManager::deallocateMemory(void* p)
{
    if (p == nullptr)
    {
        return;
    }
    if (mpConsoleAllocator != nullptr && mpLock->tryEnterWithoutCall())
    {
        if (mpConsoleAllocator->deallocateToUnitHeaps(p))
        {
            mpLock->leaveAfterTryEnter();
            return;
        }
        deallocateHoldingLock(p);
        return;
    }
    deallocateTakingLock(p);
}
