#pragma once
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemory.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/ZKPooledPropMapAllocatorStatOutputter.h"
#include "property/value/ZKPropertyMapByAllocBucket.h"

#include <cstddef>
#include <functional>

// The game's map-memory allocator: Count slots of one map each inside the object, chained in
// address order; a freed slot is reused first. When every slot is in use, blocks come from the
// memory manager's platform allocator (general bucket) and go back there. The object itself is
// large: the service layer makes it with new (kAllocBucketGeneral).
template <unsigned int Count> class ZKPooledPropertyMapAllocator final : public IZKPropertyMapAllocator
{
public:
    ZKPooledPropertyMapAllocator()
        : mpFallback(IZKMemoryManager::getInstance()->getMemoryAllocator()), mpFree(mSlots), mNumFree(Count),
          mHighWaterMark(0)
    {
        for (unsigned int i = 0; i + 1 < Count; ++i)
        {
            mSlots[i].next = &mSlots[i + 1];
        }
        mSlots[Count - 1].next = nullptr;
    }
    // Leaves no dangling singleton behind.
    ~ZKPooledPropertyMapAllocator() override
    {
        if (sSingleton == this)
        {
            sSingleton = nullptr;
        }
    }
    ZKPooledPropertyMapAllocator(ZKPooledPropertyMapAllocator const&) = delete;
    ZKPooledPropertyMapAllocator& operator=(ZKPooledPropertyMapAllocator const&) = delete;

    // Memory of the memory manager, whatever the program's global operators do.
    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept
    {
        return zkAllocateMemory(size, bucket);
    }
    static void operator delete(void* p) noexcept { zkDeallocateMemory(p); }
    static void operator delete(void* p, eAllocBucket) noexcept { zkDeallocateMemory(p); }

    void* allocate() override
    {
        if (mNumFree == 0)
        {
            return mpFallback->allocate(sizeof(Slot), kAllocBucketGeneral);
        }
        Slot* const slot = mpFree;
        mpFree = slot->next;
        --mNumFree;
        if (getNumInUse() > mHighWaterMark)
        {
            mHighWaterMark = getNumInUse();
        }
        return slot;
    }
    void deallocate(void* p) override
    {
        if (p == nullptr)
        {
            return;
        }
        std::less<void const*> const before;
        if (before(p, mSlots) || !before(p, mSlots + Count))
        {
            mpFallback->deallocate(p);
            return;
        }
        Slot* const slot = static_cast<Slot*>(p);
        slot->next = mpFree;
        mpFree = slot;
        ++mNumFree;
    }
    void outputStats() override
    {
        ZKPooledPropMapAllocatorStatOutputter().outputPoolStats(static_cast<int>(getNumInUse()),
                                                                static_cast<int>(mHighWaterMark), Count);
    }

    // Pool slots only; blocks from the memory manager are not counted.
    unsigned int getNumInUse() const { return Count - mNumFree; }
    unsigned int getHighWaterMark() const { return mHighWaterMark; }
    static constexpr unsigned int getCapacity() { return Count; }

private:
    union Slot
    {
        Slot* next;
        alignas(ZKPropertyMap) unsigned char bytes[sizeof(ZKPropertyMap)];
    };

    ISALMemoryAllocator* mpFallback;
    Slot mSlots[Count];
    Slot* mpFree;
    unsigned int mNumFree;
    unsigned int mHighWaterMark;
};
