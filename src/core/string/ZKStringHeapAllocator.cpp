/*
 * Serves string buffers from pools of fixed-size blocks and falls back to the memory manager when
 * no pool fits. Each pool keeps its free blocks as a linked list inside the blocks themselves,
 * which pop and push work on from the front. A buffer carries no note of its origin: dealloc finds
 * it by comparing the address with each pool's storage.
 */
#include "core/string/ZKStringHeapAllocator.h"

#include "core/memory/ZKMemory.h"
#include "core/platform/TALThreadIdWii.h"

#include <cstring>
#include <new>

namespace
{
struct PoolSize
{
    unsigned int blockSize;
    unsigned int blockCount;
};

constexpr PoolSize kPoolSizes[ZKStringHeapAllocator::kNumPools] = {
    {8, 3200}, {12, 1800}, {16, 4300}, {32, 7500}, {64, 3300}, {128, 4750},
};

// Requests whose byte count cannot be computed are refused.
constexpr unsigned long kMaxRequestBytes = 0xFFFFFFF0;

// Static initialisers intern strings on the main thread before main runs, so the thread of the
// first string allocation is the main thread; it is recorded unless main has done so already.
void recordMainThread()
{
    // Static, because spMainThreadId keeps pointing at it after this function returns.
    static TALThreadIdWii sFirstThread;
    if (TALThreadId::spMainThreadId == nullptr)
    {
        TALThreadId::spMainThreadId = &sFirstThread;
    }
}
} // namespace

ZKStringHeapAllocator& ZKStringHeapAllocator::sInstance()
{
    alignas(ZKStringHeapAllocator) static unsigned char sStorage[sizeof(ZKStringHeapAllocator)];
    // Built in static storage by placement new, so no destructor runs at exit and strings in
    // static objects can still hand their buffers back.
    static ZKStringHeapAllocator* const spInstance = new (sStorage) ZKStringHeapAllocator();
    return *spInstance;
}

ZKStringHeapAllocator::ZKStringHeapAllocator()
{
    for (int i = 0; i < kNumPools; ++i)
    {
        Pool& pool = mPools[i];
        pool.blockSize = kPoolSizes[i].blockSize;
        pool.storage = static_cast<unsigned char*>(
            zkAllocateMemory(pool.blockSize * kPoolSizes[i].blockCount, kAllocBucketStrings));
        if (pool.storage == nullptr)
        {
            continue;
        }
        pool.blockCount = kPoolSizes[i].blockCount;
        // Pushed from last to first, so that the first pop gives block 0.
        for (unsigned int block = pool.blockCount; block-- > 0;)
        {
            pool.push(pool.storage + block * pool.blockSize);
        }
    }
}

ZKStringHeapAllocator::~ZKStringHeapAllocator()
{
    for (Pool& pool : mPools)
    {
        zkDeallocateMemory(pool.storage);
    }
}

void* ZKStringHeapAllocator::alloc(unsigned long& count, unsigned long unitSize)
{
    [[maybe_unused]] static bool const sRecorded = (recordMainThread(), true);
    if (unitSize == 0 || count > kMaxRequestBytes / unitSize)
    {
        return nullptr;
    }
    // The caller sees the rounded count as its capacity: 5 units become 8, which is 8 bytes of
    // char or 16 of char16_t.
    count = (count + 3) & ~3ul;
    unsigned long const bytes = count * unitSize;
    for (Pool& pool : mPools)
    {
        // An exhausted pool is skipped for the next larger one, so a block may be bigger than the
        // request needs.
        if (pool.blockSize >= bytes && pool.freeCount != 0)
        {
            return pool.pop();
        }
    }
    return zkAllocateMemory(bytes, kAllocBucketStrings);
}

void ZKStringHeapAllocator::dealloc(void* p)
{
    for (Pool& pool : mPools)
    {
        if (pool.holds(p))
        {
            pool.push(p);
            return;
        }
    }
    zkDeallocateMemory(p);
}

bool ZKStringHeapAllocator::Pool::holds(void const* p) const
{
    auto const* byte = static_cast<unsigned char const*>(p);
    return storage != nullptr && byte >= storage && byte < storage + blockSize * blockCount;
}

void* ZKStringHeapAllocator::Pool::pop()
{
    // The caller has checked freeCount; an empty pool has no valid freeHead to follow.
    unsigned char* block = storage + freeHead * blockSize;
    std::memcpy(&freeHead, block, sizeof(freeHead));
    --freeCount;
    return block;
}

void ZKStringHeapAllocator::Pool::push(void* p)
{
    // The old head goes into the block before freeHead is overwritten, or the rest of the chain
    // would be lost.
    std::memcpy(p, &freeHead, sizeof(freeHead));
    freeHead = static_cast<unsigned int>((static_cast<unsigned char*>(p) - storage) / blockSize);
    ++freeCount;
}
