#include "core/memory/ZKMemoryManager.h"

#include "core/memory/MemAllocatorWii.h"
#include "core/platform/TALCriticalSection.h"

#include <new>

ZKMemoryManager::ZKMemoryManager(ISALMemoryAllocator& allocator, bool ownsLock)
    : mpLock(TALCriticalSection::createCriticalSection(&allocator)), mAllocator(allocator),
      mOwnsLock(ownsLock), mDumper(allocator)
{
}

void ZKMemoryManager::shutdown(ISALReportWriter&)
{
    if (mOwnsLock)
    {
        TALCriticalSection::deleteThis(mpLock);
        mpLock = nullptr;
    }
}

void* ZKMemoryManager::allocateMemory(unsigned long size, eAllocBucket bucket)
{
    mpLock->enterCriticalSection();
    void* p = mAllocator.allocate(size == 0 ? 1 : size, bucket);
    mpLock->leaveCriticalSection();
    return p;
}

void ZKMemoryManager::deallocateMemory(void* p)
{
    if (p == nullptr)
    {
        return;
    }
    mpLock->enterCriticalSection();
    mAllocator.deallocate(p);
    mpLock->leaveCriticalSection();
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

IZKMemoryManager* IZKMemoryManager::getInstance()
{
    static IZKMemoryManager* const sInstance = []
    {
        MemAllocatorWii* allocator = new MemAllocatorWii();
        void* storage = allocator->allocate(sizeof(ZKMemoryManager), kAllocBucketNew);
        return static_cast<IZKMemoryManager*>(new (storage) ZKMemoryManager(*allocator, false));
    }();
    return sInstance;
}

void IZKMemoryManager::operator delete(void* p)
{
    getInstance()->getMemoryAllocator()->deallocate(p);
}
