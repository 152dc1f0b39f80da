/*
 * Guards one allocator with one lock and creates the process-wide manager on first use. The inline
 * entry points in the header try a cheap lock entry and the unit heaps first; the functions here
 * finish what that path could not. Those named for holding the lock inherit it from the caller and
 * release it, while the others enter and leave it themselves.
 */
#include "core/memory/ZKMemoryManager.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/platform/TALCriticalSectionWii.h"

#include <new>

std::atomic<ZKMemoryManager*> ZKMemoryManager::sSingleton{nullptr};

ZKMemoryManager::ZKMemoryManager(ISALMemoryAllocator& allocator, bool ownsLock)
    : mpLock(static_cast<TALCriticalSectionWii*>(TALCriticalSection::createCriticalSection(&allocator))),
      mAllocator(allocator), mOwnsLock(ownsLock), mDumper(allocator),
      mpConsoleAllocator(dynamic_cast<MemAllocatorWii*>(&allocator))
{
}

void ZKMemoryManager::shutdown(ISALReportWriter&)
{
    // The singleton is built with false here, so its lock survives. A manager that owns its lock
    // must not allocate or free afterwards.
    if (mOwnsLock)
    {
        TALCriticalSection::deleteThis(mpLock);
        mpLock = nullptr;
    }
}

void* ZKMemoryManager::allocateTakingLock(unsigned long size, eAllocBucket bucket)
{
    mpLock->enterCriticalSection();
    void* const p = mpConsoleAllocator != nullptr ? mpConsoleAllocator->allocate(size, bucket)
                                                  : mAllocator.allocate(size, bucket);
    mpLock->leaveCriticalSection();
    return p;
}

void* ZKMemoryManager::allocateHoldingLock(unsigned long size, eAllocBucket bucket)
{
    // The caller has already tried the unit heaps, so only the larger heaps remain. The lock came
    // from tryEnterWithoutCall and must be left by its matching call.
    void* const p = mpConsoleAllocator->allocateFromHeaps(size, bucket);
    mpLock->leaveAfterTryEnter();
    return p;
}

void ZKMemoryManager::deallocateTakingLock(void* p)
{
    mpLock->enterCriticalSection();
    if (mpConsoleAllocator != nullptr)
    {
        mpConsoleAllocator->deallocate(p);
    }
    else
    {
        mAllocator.deallocate(p);
    }
    mpLock->leaveCriticalSection();
}

void ZKMemoryManager::deallocateHoldingLock(void* p)
{
    mpConsoleAllocator->deallocateToHeaps(p);
    mpLock->leaveAfterTryEnter();
}

void ZKMemoryManager::reportMemory(ISALReportWriter& writer)
{
    mpLock->enterCriticalSection();
    mDumper.outputOSStats(writer, mAllocator);
    mpLock->leaveCriticalSection();
}

void ZKMemoryManager::resetPeakMemory()
{
    mAllocator.resetPeakMemory();
}

ZKMemoryManager* ZKMemoryManager::createSingleton()
{
    // The static local makes racing first callers wait for a single construction. The storage
    // comes straight from the new allocator because no manager exists yet to ask.
    static ZKMemoryManager* const sInstance = []
    {
        MemAllocatorWii* allocator = new MemAllocatorWii();
        void* storage = allocator->allocate(sizeof(ZKMemoryManager), kAllocBucketNew);
        return new (storage) ZKMemoryManager(*allocator, false);
    }();
    // The release store pairs with the acquire load in getSingletonIfCreated, so a thread that
    // sees the pointer also sees the finished manager.
    sSingleton.store(sInstance, std::memory_order_release);
    return sInstance;
}

IZKMemoryManager* IZKMemoryManager::getInstance()
{
    return ZKMemoryManager::getSingleton();
}

void IZKMemoryManager::operator delete(void* p)
{
    getInstance()->getMemoryAllocator()->deallocate(p);
}
