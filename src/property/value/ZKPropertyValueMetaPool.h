#pragma once
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemory.h"

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

// Fixed-size free-list pools for property values, one per size class, built from a compile-time
// list of (slot size, slot count) pairs. A pool that runs dry takes further blocks from the memory
// manager's platform allocator, and those go back there, so a pool never refuses a request.
namespace ZKPropertyValueMetaPool
{
// The one bucket of the pools, their blocks and the blocks beyond them.
constexpr eAllocBucket kAllocBucket = kAllocBucketGeneral;
// Every payload type is aligned to at most this.
constexpr std::size_t kSlotAlignment = 8;

template <std::size_t SlotSize, unsigned int SlotCount> struct PoolInfo
{
    static_assert(SlotSize % kSlotAlignment == 0 && SlotSize >= sizeof(void*));
    static constexpr std::size_t kSlotSize = SlotSize;
    static constexpr unsigned int kSlotCount = SlotCount;
};

// One block: the slots, contiguous, then the head of the free list and the free count. A free
// slot's first word links to the next free slot; at creation the chain runs in address order.
template <class Info> class Pool
{
public:
    Pool() : mpFree(mSlots), mNumFree(Info::kSlotCount)
    {
        for (unsigned int i = 0; i + 1 < Info::kSlotCount; ++i)
        {
            mSlots[i].next = &mSlots[i + 1];
        }
        mSlots[Info::kSlotCount - 1].next = nullptr;
    }
    Pool(Pool const&) = delete;
    Pool& operator=(Pool const&) = delete;
    // Memory of the pools' bucket, whatever the program's global operators do.
    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept
    {
        return zkAllocateMemory(size, bucket);
    }
    static void operator delete(void* p) noexcept { zkDeallocateMemory(p); }
    static void operator delete(void* p, eAllocBucket) noexcept { zkDeallocateMemory(p); }

    // A free slot, else a block of the slot size from the platform allocator (null when that
    // has none either).
    void* alloc()
    {
        if (mNumFree == 0)
        {
            return IZKMemoryManager::getInstance()->getMemoryAllocator()->allocate(Info::kSlotSize,
                                                                                   kAllocBucket);
        }
        Slot* const slot = mpFree;
        mpFree = slot->next;
        --mNumFree;
        return slot;
    }
    bool owns(void const* p) const
    {
        std::less<void const*> const before;
        return !before(p, mSlots) && before(p, mSlots + Info::kSlotCount);
    }
    // p must be owned: it goes to the front of the free list and is handed out next.
    void release(void* p)
    {
        Slot* const slot = static_cast<Slot*>(p);
        slot->next = mpFree;
        mpFree = slot;
        ++mNumFree;
    }
    unsigned int getNumFree() const { return mNumFree; }

private:
    union Slot
    {
        Slot* next;
        alignas(kSlotAlignment) unsigned char bytes[Info::kSlotSize];
    };

    Slot mSlots[Info::kSlotCount];
    Slot* mpFree;
    unsigned int mNumFree;
};

// The pools of every PoolInfo, in list order, each one block from the memory manager.
template <class... Infos> class PoolInstance
{
public:
    template <std::size_t Index> using InfoAt = std::tuple_element_t<Index, std::tuple<Infos...>>;

    // Null when the memory manager cannot give every block.
    static PoolInstance* create()
    {
        PoolInstance* const instance = new (kAllocBucket) PoolInstance;
        if (instance != nullptr && !instance->createPools(std::index_sequence_for<Infos...>()))
        {
            delete instance;
            return nullptr;
        }
        return instance;
    }
    // Memory of the pools' bucket, whatever the program's global operators do.
    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept
    {
        return zkAllocateMemory(size, bucket);
    }
    static void operator delete(void* p) noexcept { zkDeallocateMemory(p); }
    static void operator delete(void* p, eAllocBucket) noexcept { zkDeallocateMemory(p); }

    ~PoolInstance()
    {
        std::apply([](auto*... pools) { (delete pools, ...); }, mPools);
    }

    template <std::size_t Index> void* alloc() { return std::get<Index>(mPools)->alloc(); }
    // Storage of any pool goes back to its pool; anything else to the platform allocator.
    void release(void* p)
    {
        if (!releaseToOwner(p, std::index_sequence_for<Infos...>()))
        {
            IZKMemoryManager::getInstance()->getMemoryAllocator()->deallocate(p);
        }
    }
    template <std::size_t Index> unsigned int getNumFree() const
    {
        return std::get<Index>(mPools)->getNumFree();
    }

private:
    PoolInstance() = default;

    template <std::size_t... I> bool createPools(std::index_sequence<I...>)
    {
        return (((std::get<I>(mPools) = new (kAllocBucket) Pool<Infos>) != nullptr) && ...);
    }
    template <std::size_t... I> bool releaseToOwner(void* p, std::index_sequence<I...>)
    {
        return ((std::get<I>(mPools)->owns(p) && (std::get<I>(mPools)->release(p), true)) || ...);
    }

    std::tuple<Pool<Infos>*...> mPools{};
};
} // namespace ZKPropertyValueMetaPool
