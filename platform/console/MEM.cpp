#include "console/MEM.h"
#include "console/OS.h"

#include <algorithm>
#include <array>

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Free heap memory is poisoned, so the sanitizer reports use after free and overruns inside the
// console heaps just as it does for the host's own heap.
#define MEM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define MEM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define MEM_POISON(p, n) ((void)(p), (void)(n))
#define MEM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace
{
constexpr u16 kFreeSignature = 0x4652; // "FR"
constexpr u16 kUsedSignature = 0x5544; // "UD"
constexpr u16 kGapSignature = 0x4750;  // "GP"
constexpr u32 kNil = 0xFFFFFFFFu;
constexpr u32 kMinAlignment = alignof(std::max_align_t);
constexpr u32 kHeader = kMEMExpHeapBlockHeaderSize;
// The smallest region a free block may keep: a header and the least payload.
constexpr u32 kMinFreeRegion = kHeader + kMinAlignment;

// The heap is tiled by regions, each one block; two free regions are never adjacent.
//
// A used region starts with its header, or `gap` bytes before it (alignment padding that belongs to
// it; the gap then starts with a marker giving its size).
//
// A free region starts with a short header and ends with its tail: its links in the free list and
// in the search tree, and the region's whole size, by which the region after it finds its start.
// A free block is named by the offset from the heap's base where its region ends (its node), and
// every link names nodes. So a block that gives up its front (the usual allocation) or grows over
// a freed region in front of it keeps its node and all its links: only its header and size change.
struct UsedHeader
{
    u16 signature;
    u16 gap;
    u32 size;         // bytes after the header
    u32 previousFree; // 1 when the region before is free
    u32 group;
};
static_assert(sizeof(UsedHeader) == kHeader);

struct FreeHeader
{
    u16 signature;
    u16 gap;  // always 0
    u32 size; // bytes after a full header, as a used block would count them
};

struct FreeTail
{
    u32 prev; // the free list, in address order
    u32 next;
    u32 left; // the search tree, ordered by address
    u32 right;
    u32 largest; // no free block in this subtree is larger
    u32 region;  // the whole region, header included
};
constexpr u32 kFreeTail = sizeof(FreeTail);
static_assert(sizeof(FreeHeader) + kFreeTail <= kMinFreeRegion);

struct GapMarker
{
    u16 signature;
    u16 gap;
};

u8* alignUp(u8* p, std::uintptr_t alignment)
{
    return reinterpret_cast<u8*>((reinterpret_cast<std::uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
}

u8* alignDown(u8* p, std::uintptr_t alignment)
{
    return reinterpret_cast<u8*>(reinterpret_cast<std::uintptr_t>(p) & ~(alignment - 1));
}

u32 roundUp(u32 value, u32 alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

u32 effectiveAlignment(int alignment)
{
    u32 a = static_cast<u32>(alignment < 0 ? -alignment : alignment);
    return a < kMinAlignment ? kMinAlignment : a;
}
} // namespace

namespace
{
// Every heap made, for the memory report; a heap made again at the same place replaces its entry.
constexpr std::size_t kMaxReportedHeaps = 64;
std::array<MEMiHeapHead*, kMaxReportedHeaps> gHeaps{};
std::size_t gHeapCount = 0;

// An expanded heap's bytes per group. The counts at the peak are kept lazily: a group's count is
// copied only when it first changes after a new peak, so a new peak costs no copy of every group.
struct GroupAccount
{
    u64 changes;   // changes counted so far
    u64 peakAfter; // the change after which the heap had its fewest free bytes
    std::array<u32, kMEMStandInGroupCount> now;
    std::array<u32, kMEMStandInGroupCount> atPeak;    // valid where changedAt > peakAfter
    std::array<u64, kMEMStandInGroupCount> changedAt; // the change that last touched the group
};
// One per reported heap, and one more shared by heaps made beyond them.
std::array<GroupAccount, kMaxReportedHeaps + 1> gAccounts{};

u32 rememberHeap(MEMiHeapHead* heap)
{
    std::size_t slot = 0;
    while (slot < gHeapCount && gHeaps[slot] != heap)
    {
        ++slot;
    }
    if (slot == gHeapCount && gHeapCount < kMaxReportedHeaps)
    {
        gHeaps[gHeapCount++] = heap;
    }
    gAccounts[slot] = GroupAccount{};
    return static_cast<u32>(slot);
}

GroupAccount& accountOf(MEMiHeapHead const* heap)
{
    return gAccounts[heap->accountSlot];
}

void chargeGroup(MEMiHeapHead* heap, u32 group, u32 bytes, bool taken)
{
    GroupAccount& account = accountOf(heap);
    if (account.changedAt[group] <= account.peakAfter)
    {
        account.atPeak[group] = account.now[group];
    }
    account.now[group] = taken ? account.now[group] + bytes : account.now[group] - bytes;
    account.changedAt[group] = ++account.changes;
}

u32 groupSizeAtPeak(MEMiHeapHead const* heap, u16 group)
{
    GroupAccount const& account = accountOf(heap);
    return account.changedAt[group] <= account.peakAfter ? account.now[group] : account.atPeak[group];
}

// After a block was taken: the fewest free bytes since the last mark and since creation.
void noteFree(MEMiHeapHead* heap, u32 free)
{
    if (free < heap->lowestFree)
    {
        if (free < heap->lowestFreeEarlier)
        {
            accountOf(heap).peakAfter = accountOf(heap).changes;
        }
        heap->lowestFree = free;
    }
}

char const* arenaOf(void const* p)
{
    auto const* const at = static_cast<u8 const*>(p);
    if (at >= OSGetMEM1ArenaLo() && at < OSGetMEM1ArenaHi())
    {
        return "MEM1";
    }
    return at >= OSGetMEM2ArenaLo() && at < OSGetMEM2ArenaHi() ? "MEM2" : "host";
}
} // namespace

namespace
{
u32 offsetOf(MEMiHeapHead* heap, void const* at)
{
    return static_cast<u32>(static_cast<u8 const*>(at) - heap->base);
}

FreeTail& tailOf(MEMiHeapHead* heap, u32 node)
{
    return *reinterpret_cast<FreeTail*>(heap->base + node - kFreeTail);
}

// A tail about to be written, in memory that may be poisoned.
FreeTail& openTail(MEMiHeapHead* heap, u32 node)
{
    MEM_UNPOISON(heap->base + node - kFreeTail, kFreeTail);
    return tailOf(heap, node);
}

u8* startOf(MEMiHeapHead* heap, u32 node)
{
    return heap->base + node - tailOf(heap, node).region;
}

u32 sizeOf(MEMiHeapHead* heap, u32 node)
{
    return tailOf(heap, node).region - kHeader;
}

u8* regionEnd(UsedHeader* used)
{
    return reinterpret_cast<u8*>(used + 1) + used->size;
}

u8* regionEnd(FreeHeader* free)
{
    return reinterpret_cast<u8*>(free) + kHeader + free->size;
}

void writeFreeHeader(u8* at, u32 region)
{
    MEM_UNPOISON(at, sizeof(FreeHeader));
    *reinterpret_cast<FreeHeader*>(at) = FreeHeader{kFreeSignature, 0, region - kHeader};
}

void writeUsedHeader(u8* regionStart, u8* header, u32 size, bool previousFree)
{
    u16 const gap = static_cast<u16>(header - regionStart);
    if (gap > 0)
    {
        MEM_UNPOISON(regionStart, sizeof(GapMarker));
        *reinterpret_cast<GapMarker*>(regionStart) = GapMarker{kGapSignature, gap};
    }
    MEM_UNPOISON(header, kHeader);
    *reinterpret_cast<UsedHeader*>(header) = UsedHeader{kUsedSignature, gap, size, previousFree ? 1u : 0u, 0};
}

// The used block whose region starts at `at`; null at the heap's end or where a free block starts.
UsedHeader* usedBlockAt(MEMiHeapHead* heap, u8* at)
{
    if (at >= heap->end)
        return nullptr;
    u16 const signature = *reinterpret_cast<u16*>(at);
    if (signature == kUsedSignature)
        return reinterpret_cast<UsedHeader*>(at);
    if (signature == kGapSignature)
        return reinterpret_cast<UsedHeader*>(at + reinterpret_cast<GapMarker*>(at)->gap);
    return nullptr;
}

FreeHeader* freeBlockAt(MEMiHeapHead* heap, u8* at)
{
    return at < heap->end && *reinterpret_cast<u16*>(at) == kFreeSignature ? reinterpret_cast<FreeHeader*>(at)
                                                                           : nullptr;
}

// Tells the block after a region whether that region is free now.
void notePreviousFree(MEMiHeapHead* heap, u8* end, bool free)
{
    if (UsedHeader* following = usedBlockAt(heap, end))
    {
        following->previousFree = free ? 1 : 0;
    }
}

// The list's link that names the node after `prev` (the head when prev is kNil), and the one that
// names the node before `next` (the tail when next is kNil).
u32& linkAfter(MEMiHeapHead* heap, u32 prev)
{
    return prev == kNil ? heap->freeHead : tailOf(heap, prev).next;
}

u32& linkBefore(MEMiHeapHead* heap, u32 next)
{
    return next == kNil ? heap->freeTail : tailOf(heap, next).prev;
}

void listLink(MEMiHeapHead* heap, u32 node, u32 prev, u32 next)
{
    FreeTail& tail = tailOf(heap, node);
    tail.prev = prev;
    tail.next = next;
    linkAfter(heap, prev) = node;
    linkBefore(heap, next) = node;
}

void listUnlink(MEMiHeapHead* heap, u32 node)
{
    FreeTail const& tail = tailOf(heap, node);
    linkAfter(heap, tail.prev) = tail.next;
    linkBefore(heap, tail.next) = tail.prev;
}

// The free blocks also form a treap ordered by address: each node holds a bound on the largest free
// block below it, so a first fit from either end is a descent instead of a walk along every smaller
// block. A bound may be high after a block shrank; a search that finds nothing below a node lowers
// it. Every bound covers the bounds below it. The priority is a fixed bijection of the node, so runs
// are reproducible.
u32 boundOf(MEMiHeapHead* heap, u32 node)
{
    return node == kNil ? 0 : tailOf(heap, node).largest;
}

u32 priorityOf(u32 node)
{
    return node * 0x9E3779B1u;
}

void refresh(MEMiHeapHead* heap, u32 node)
{
    FreeTail& tail = tailOf(heap, node);
    tail.largest = std::max({sizeOf(heap, node), boundOf(heap, tail.left), boundOf(heap, tail.right)});
}

// Splits a subtree into the nodes below `key` and those above it.
void split(MEMiHeapHead* heap, u32 node, u32 key, u32& below, u32& above)
{
    if (node == kNil)
    {
        below = above = kNil;
        return;
    }
    FreeTail& tail = tailOf(heap, node);
    if (node < key)
    {
        split(heap, tail.right, key, tail.right, above);
        below = node;
    }
    else
    {
        split(heap, tail.left, key, below, tail.left);
        above = node;
    }
    refresh(heap, node);
}

// Joins two subtrees whose nodes in `low` all lie below those in `high`.
u32 join(MEMiHeapHead* heap, u32 low, u32 high)
{
    if (low == kNil || high == kNil)
        return low == kNil ? high : low;
    if (priorityOf(low) > priorityOf(high))
    {
        tailOf(heap, low).right = join(heap, tailOf(heap, low).right, high);
        refresh(heap, low);
        return low;
    }
    tailOf(heap, high).left = join(heap, low, tailOf(heap, high).left);
    refresh(heap, high);
    return high;
}

// The slot that holds `node`, or where it would go, on the way down from the root. Each bound on
// the way is raised to at least `size`.
u32& slotOf(MEMiHeapHead* heap, u32 node, u32 size, bool (*stop)(u32 at, u32 node))
{
    u32* slot = &heap->freeRoot;
    while (*slot != kNil && !stop(*slot, node))
    {
        FreeTail& tail = tailOf(heap, *slot);
        tail.largest = std::max(tail.largest, size);
        slot = node < *slot ? &tail.left : &tail.right;
    }
    return *slot;
}

bool isNode(u32 at, u32 node)
{
    return at == node;
}

bool ranksBelow(u32 at, u32 node)
{
    return priorityOf(node) > priorityOf(at);
}

void treeInsert(MEMiHeapHead* heap, u32 node)
{
    u32& slot = slotOf(heap, node, sizeOf(heap, node), ranksBelow);
    FreeTail& tail = tailOf(heap, node);
    split(heap, slot, node, tail.left, tail.right);
    refresh(heap, node);
    slot = node;
}

// Removing a block only lowers what the bounds above it must cover, so they stay.
void treeErase(MEMiHeapHead* heap, u32 node)
{
    u32& slot = slotOf(heap, node, 0, isNode);
    slot = join(heap, tailOf(heap, node).left, tailOf(heap, node).right);
}

[[gnu::noinline]] void raiseBounds(MEMiHeapHead* heap, u32 node, u32 size)
{
    slotOf(heap, node, size, isNode);
    tailOf(heap, node).largest = size;
}

// The node's block grew to `size`. The bounds above cover the node's own, so when that covers the
// size nothing above needs raising.
void treeGrew(MEMiHeapHead* heap, u32 node, u32 size)
{
    if (tailOf(heap, node).largest < size)
    {
        raiseBounds(heap, node, size);
    }
}

// The free block that ended at `old` ends at `node` now and spans `region` bytes; no other free
// block lies between the two. Its tail moves there, and its neighbours in the list and its parent
// in the tree name it anew. The tree keeps its shape, so the priorities may no longer be in heap
// order there; searches do not depend on them.
void moveNode(MEMiHeapHead* heap, u32 old, u32 node, u32 region)
{
    u32& slot = slotOf(heap, old, region - kHeader, isNode);
    FreeTail const moved = tailOf(heap, old);
    FreeTail& tail = openTail(heap, node);
    tail = moved;
    tail.largest = std::max(moved.largest, region - kHeader);
    tail.region = region;
    slot = node;
    linkAfter(heap, moved.prev) = node;
    linkBefore(heap, moved.next) = node;
}

// The lowest (or, going down, the highest) free block of at least `size` bytes that `fits` accepts;
// kNil when none does. Subtrees bounded below the size are never entered.
template <typename Fits> u32 treeFind(MEMiHeapHead* heap, u32 node, u32 size, bool upwards, Fits fits)
{
    if (node == kNil || tailOf(heap, node).largest < size)
        return kNil;
    FreeTail const& tail = tailOf(heap, node);
    u32 found = treeFind(heap, upwards ? tail.left : tail.right, size, upwards, fits);
    if (found == kNil && sizeOf(heap, node) >= size && fits(startOf(heap, node), heap->base + node))
        found = node;
    if (found == kNil)
        found = treeFind(heap, upwards ? tail.right : tail.left, size, upwards, fits);
    if (found == kNil)
        refresh(heap, node);
    return found;
}

// The first free block above `position`, kNil when none.
u32 treeNextAfter(MEMiHeapHead* heap, u32 position)
{
    u32 found = kNil;
    for (u32 node = heap->freeRoot; node != kNil;)
    {
        if (node > position)
        {
            found = node;
            node = tailOf(heap, node).left;
        }
        else
        {
            node = tailOf(heap, node).right;
        }
    }
    return found;
}

// Walks the tree in address order alongside the free list from `listed`; false at the first node
// out of order, or with a bound below its largest block or below a bound under it. `largest` gets
// the subtree's largest block.
bool checkTree(MEMiHeapHead* heap, u32 node, u32& listed, u32& largest)
{
    largest = 0;
    if (node == kNil)
        return true;
    FreeTail const& tail = tailOf(heap, node);
    u32 left = 0;
    u32 right = 0;
    if (!checkTree(heap, tail.left, listed, left) || node != listed)
        return false;
    listed = tail.next;
    if (!checkTree(heap, tail.right, listed, right))
        return false;
    largest = std::max({sizeOf(heap, node), left, right});
    return tail.largest >= std::max({largest, boundOf(heap, tail.left), boundOf(heap, tail.right)});
}

bool fitsFront(u8* start, u8* end, u32 size, u32 alignment)
{
    return alignUp(start + kHeader, alignment) + size <= end;
}

bool fitsBack(u8* start, u8* end, u32 size, u32 alignment)
{
    return alignDown(end - size, alignment) >= start + kHeader;
}

// The whole free block `node` becomes the used block at `payload`: what is left is too small to
// stay free.
[[gnu::noinline]] void* takeWhole(MEMiHeapHead* heap, u32 node, u8* payload)
{
    u8* const start = startOf(heap, node);
    u8* const end = heap->base + node;
    treeErase(heap, node);
    listUnlink(heap, node);
    heap->totalFree -= static_cast<u32>(end - start) - kHeader;
    notePreviousFree(heap, end, false);
    writeUsedHeader(start, payload - kHeader, static_cast<u32>(end - payload), false);
    return payload;
}

// Takes a block from the front of the free block `node`. The rest keeps the node and its links,
// and the bounds above it still hold: only two headers and the rest's size are written.
[[gnu::always_inline]] inline void* takeFront(MEMiHeapHead* heap, u32 node, u32 size, u32 alignment)
{
    u8* const start = startOf(heap, node);
    u8* const end = heap->base + node;
    u8* const payload = alignUp(start + kHeader, alignment);
    u8* const usedEnd = payload + size;
    u32 const rest = static_cast<u32>(end - usedEnd);
    if (rest < kMinFreeRegion)
    {
        return takeWhole(heap, node, payload);
    }
    writeFreeHeader(usedEnd, rest);
    tailOf(heap, node).region = rest;
    heap->totalFree -= static_cast<u32>(usedEnd - start);
    writeUsedHeader(start, payload - kHeader, size, false);
    return payload;
}

[[gnu::noinline]] void* takeFrontFromTree(MEMiHeapHead* heap, u32 size, u32 alignment)
{
    auto const fits = [size, alignment](u8* start, u8* end)
    { return fitsFront(start, end, size, alignment); };
    u32 const node = treeFind(heap, heap->freeRoot, size, true, fits);
    return node == kNil ? nullptr : takeFront(heap, node, size, alignment);
}

// The first fit from the low end: the free list's first block when it fits, else the tree's answer.
void* takeFromHead(MEMiHeapHead* heap, u32 size, u32 alignment)
{
    u32 const first = heap->freeHead;
    if (first != kNil && fitsFront(startOf(heap, first), heap->base + first, size, alignment))
    {
        return takeFront(heap, first, size, alignment);
    }
    return takeFrontFromTree(heap, size, alignment);
}

// The first fit from the high end: the free list's last block when it fits, else the tree's answer.
[[gnu::noinline]] void* takeFromTail(MEMiHeapHead* heap, u32 size, u32 alignment)
{
    auto const fits = [size, alignment](u8* start, u8* end) { return fitsBack(start, end, size, alignment); };
    u32 node = heap->freeTail;
    if (node == kNil || !fits(startOf(heap, node), heap->base + node))
    {
        node = treeFind(heap, heap->freeRoot, size, false, fits);
    }
    if (node == kNil)
    {
        return nullptr;
    }
    u8* const start = startOf(heap, node);
    u8* const end = heap->base + node;
    u8* const payload = alignDown(end - size, alignment);
    u8* const header = payload - kHeader;
    u32 const front = static_cast<u32>(header - start);
    heap->totalFree -= static_cast<u32>(end - start) - kHeader;
    bool const frontStaysFree = front >= kMinFreeRegion;
    if (frontStaysFree)
    {
        moveNode(heap, node, offsetOf(heap, header), front);
        writeFreeHeader(start, front);
        heap->totalFree += front - kHeader;
    }
    else
    {
        treeErase(heap, node);
        listUnlink(heap, node);
    }
    notePreviousFree(heap, end, false);
    writeUsedHeader(frontStaysFree ? header : start, header, static_cast<u32>(end - payload), frontStaysFree);
    return payload;
}

// Frees the region [start, end) between used regions (or the heap's ends): a new free block.
[[gnu::noinline]] void freeAlone(MEMiHeapHead* heap, u8* start, u8* end)
{
    u32 const region = static_cast<u32>(end - start);
    u32 const node = offsetOf(heap, end);
    MEM_POISON(start, region);
    writeFreeHeader(start, region);
    u32 const next = treeNextAfter(heap, offsetOf(heap, start));
    u32 const prev = next != kNil ? tailOf(heap, next).prev : heap->freeTail;
    openTail(heap, node).region = region;
    listLink(heap, node, prev, next);
    treeInsert(heap, node);
    heap->totalFree += region - kHeader;
    notePreviousFree(heap, end, true);
}

// Frees the region [start, end) in front of the free block `following`, which grows over it: it
// keeps its node and links, so only its header and size are written.
void freeIntoFollowing(MEMiHeapHead* heap, u8* start, u8* end, FreeHeader* following)
{
    u32 const node = offsetOf(heap, regionEnd(following));
    u32 const region = node - offsetOf(heap, start);
    // The freed region and the following block's header become free space.
    MEM_POISON(start, end + sizeof(FreeHeader) - start);
    writeFreeHeader(start, region);
    tailOf(heap, node).region = region;
    heap->totalFree += static_cast<u32>(end - start);
    treeGrew(heap, node, region - kHeader);
}

// Frees the region [start, end) behind a free block, which grows over it.
[[gnu::noinline]] void freeIntoPrevious(MEMiHeapHead* heap, u8* start, u8* end)
{
    u32 const old = offsetOf(heap, start);
    u8* const merged = startOf(heap, old);
    u32 const region = static_cast<u32>(end - merged);
    moveNode(heap, old, offsetOf(heap, end), region);
    // The old tail and the freed region up to the new tail become free space.
    MEM_POISON(start - kFreeTail, end - start);
    writeFreeHeader(merged, region);
    heap->totalFree += static_cast<u32>(end - start);
    notePreviousFree(heap, end, true);
}

// Frees the region [start, end) between two free blocks: the following one grows over it and over
// the one before.
[[gnu::noinline]] void freeBetween(MEMiHeapHead* heap, u8* start, u8* end, FreeHeader* following)
{
    u32 const old = offsetOf(heap, start);
    u8* const merged = startOf(heap, old);
    u32 const node = offsetOf(heap, regionEnd(following));
    u32 const region = node - offsetOf(heap, merged);
    treeErase(heap, old);
    listUnlink(heap, old);
    // The old tail, the freed region and the following block's header become free space.
    MEM_POISON(start - kFreeTail, end + sizeof(FreeHeader) - (start - kFreeTail));
    writeFreeHeader(merged, region);
    tailOf(heap, node).region = region;
    heap->totalFree += static_cast<u32>(end - start) + kHeader;
    treeGrew(heap, node, region - kHeader);
}
} // namespace

MEMHeapHandle MEMCreateExpHeapEx(void* start, u32 size, u16)
{
    u8* const begin = static_cast<u8*>(start);
    u8* const base = alignUp(begin + sizeof(MEMiHeapHead), kMinAlignment);
    u8* const end = alignDown(begin + size, kMinAlignment);
    if (start == nullptr || end < base + kMinFreeRegion)
    {
        return nullptr;
    }
    MEMiHeapHead* heap = new (start) MEMiHeapHead{};
    heap->magic = kMEMExpHeapMagic;
    heap->base = base;
    heap->end = end;
    heap->freeHead = heap->freeTail = heap->freeRoot = kNil;
    u32 const region = static_cast<u32>(end - base);
    MEM_POISON(base, region);
    writeFreeHeader(base, region);
    openTail(heap, region).region = region;
    listLink(heap, region, kNil, kNil);
    treeInsert(heap, region);
    heap->totalFree = region - kHeader;
    heap->capacity = heap->lowestFree = heap->lowestFreeEarlier = heap->totalFree;
    heap->accountSlot = rememberHeap(heap);
    return heap;
}

void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, u32 size, int alignment)
{
    return MEMStandInAllocFromExpHeapInGroup(heap, size, alignment, kMEMStandInNoGroup);
}

void* MEMStandInAllocFromExpHeapInGroup(MEMHeapHandle heap, u32 size, int alignment, u16 group)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic || size > 0xFFFFFF00u - kMinAlignment ||
        group >= kMEMStandInGroupCount)
    {
        return nullptr;
    }
    u32 const rounded = roundUp(size == 0 ? 1 : size, kMinAlignment);
    u32 const a = effectiveAlignment(alignment);
    void* block = alignment >= 0 ? takeFromHead(heap, rounded, a) : takeFromTail(heap, rounded, a);
    if (block != nullptr)
    {
        MEM_UNPOISON(block, size);
        ++heap->allocations;
        UsedHeader* const used = static_cast<UsedHeader*>(block) - 1;
        used->group = group;
        chargeGroup(heap, group, used->gap + kHeader + used->size, true);
        noteFree(heap, heap->totalFree);
    }
    return block;
}

void MEMFreeToExpHeap(MEMHeapHandle heap, void* block)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic || block == nullptr)
    {
        return;
    }
    u8* const payload = static_cast<u8*>(block);
    if (payload < heap->base + kHeader || payload >= heap->end)
    {
        return;
    }
    UsedHeader* used = reinterpret_cast<UsedHeader*>(payload - kHeader);
    if (used->signature != kUsedSignature)
    {
        return; // not a live block of this heap: a double free changes nothing
    }
    u8* const start = reinterpret_cast<u8*>(used) - used->gap;
    u8* const end = regionEnd(used);
    bool const previousFree = used->previousFree != 0;
    used->signature = 0;
    chargeGroup(heap, used->group, static_cast<u32>(end - start), false);

    if (FreeHeader* following = freeBlockAt(heap, end))
    {
        previousFree ? freeBetween(heap, start, end, following)
                     : freeIntoFollowing(heap, start, end, following);
    }
    else
    {
        previousFree ? freeIntoPrevious(heap, start, end) : freeAlone(heap, start, end);
    }
}

u32 MEMGetAllocatableSizeForExpHeapEx(MEMHeapHandle heap, int alignment)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic)
    {
        return 0;
    }
    u32 const a = effectiveAlignment(alignment);
    u32 largest = 0;
    for (u32 node = heap->freeHead; node != kNil; node = tailOf(heap, node).next)
    {
        u8* const payload = alignUp(startOf(heap, node) + kHeader, a);
        u8* const end = heap->base + node;
        if (payload<end&& static_cast<u32>(end - payload)> largest)
        {
            largest = static_cast<u32>(end - payload);
        }
    }
    return largest;
}

bool MEMStandInCheckExpHeap(MEMHeapHandle heap)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic)
    {
        return false;
    }
    u32 listed = heap->freeHead;
    u32 lastListed = kNil;
    u32 freeBytes = 0;
    bool previousFree = false;
    for (u8* at = heap->base; at < heap->end;)
    {
        if (UsedHeader* used = usedBlockAt(heap, at))
        {
            if (used->signature != kUsedSignature || (used->previousFree != 0) != previousFree)
                return false;
            previousFree = false;
            at = regionEnd(used);
            continue;
        }
        FreeHeader* free = freeBlockAt(heap, at);
        if (free == nullptr || previousFree || regionEnd(free) > heap->end)
            return false;
        u32 const node = offsetOf(heap, regionEnd(free));
        FreeTail const& tail = tailOf(heap, node);
        if (node != listed || tail.prev != lastListed || tail.region != kHeader + free->size)
            return false;
        freeBytes += free->size;
        lastListed = listed;
        listed = tail.next;
        previousFree = true;
        at = regionEnd(free);
    }
    u32 inOrder = heap->freeHead;
    u32 largest = 0;
    return listed == kNil && heap->freeTail == lastListed && freeBytes == heap->totalFree &&
           checkTree(heap, heap->freeRoot, inOrder, largest) && inOrder == kNil;
}

u32 MEMStandInGetLowestFreeSizeForExpHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMExpHeapMagic ? heap->lowestFree : 0;
}

void MEMStandInMarkLowestFreeSizeForExpHeap(MEMHeapHandle heap)
{
    if (heap != nullptr && heap->magic == kMEMExpHeapMagic)
    {
        heap->lowestFreeEarlier = std::min(heap->lowestFreeEarlier, heap->lowestFree);
        heap->lowestFree = heap->totalFree;
    }
}

u32 MEMGetSizeForMBlockExpHeap(void const* block)
{
    return reinterpret_cast<UsedHeader const*>(static_cast<u8 const*>(block) - kHeader)->size;
}

u16 MEMStandInGetGroupForMBlockExpHeap(void const* block)
{
    return static_cast<u16>(reinterpret_cast<UsedHeader const*>(static_cast<u8 const*>(block) - kHeader)->group);
}

u32 MEMStandInGetGroupSizeForExpHeap(MEMHeapHandle heap, u16 group)
{
    return heap != nullptr && heap->magic == kMEMExpHeapMagic && group < kMEMStandInGroupCount
               ? accountOf(heap).now[group]
               : 0;
}

u32 MEMStandInGetGroupSizeAtPeakForExpHeap(MEMHeapHandle heap, u16 group)
{
    return heap != nullptr && heap->magic == kMEMExpHeapMagic && group < kMEMStandInGroupCount
               ? groupSizeAtPeak(heap, group)
               : 0;
}

MEMHeapHandle MEMCreateUnitHeapEx(void* start, u32 size, u32 unitSize, int alignment, u16)
{
    if (start == nullptr || unitSize == 0)
    {
        return nullptr;
    }
    u8* const begin = static_cast<u8*>(start);
    u8* const base = alignUp(begin + sizeof(MEMiHeapHead), kMinAlignment);
    u32 const stride = roundUp(unitSize < 4 ? 4 : unitSize, alignment < 4 ? 4 : static_cast<u32>(alignment));
    if (begin + size < base + stride)
    {
        return nullptr;
    }
    MEMiHeapHead* heap = new (start) MEMiHeapHead{};
    heap->magic = kMEMUnitHeapMagic;
    heap->base = base;
    heap->unitStride = stride;
    heap->freeBlocks = static_cast<u32>((begin + size - base) / stride);
    heap->end = base + heap->freeBlocks * stride;
    for (u32 i = 0; i < heap->freeBlocks; ++i)
    {
        *reinterpret_cast<u32*>(base + i * stride) = i + 1 < heap->freeBlocks ? (i + 1) * stride + 1 : 0;
    }
    heap->firstFree = 1;
    heap->capacity = heap->lowestFree = heap->lowestFreeEarlier = heap->freeBlocks;
    rememberHeap(heap);
    return heap;
}

u32 MEMCountFreeBlockForUnitHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMUnitHeapMagic ? heap->freeBlocks : 0;
}

u32 MEMStandInGetLowestFreeBlockForUnitHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMUnitHeapMagic ? heap->lowestFree : 0;
}

u32 MEMStandInGetAllocationCountForExpHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMExpHeapMagic ? heap->allocations : 0;
}

u32 MEMStandInGetAllocationCountForUnitHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMUnitHeapMagic ? heap->allocations : 0;
}

namespace
{
void* allocFromExpHeapAllocator(MEMAllocator* allocator, u32 size)
{
    return MEMAllocFromExpHeapEx(allocator->heap, size, static_cast<int>(allocator->param1));
}

void freeToExpHeapAllocator(MEMAllocator* allocator, void* block)
{
    MEMFreeToExpHeap(allocator->heap, block);
}

void* allocFromUnitHeapAllocator(MEMAllocator* allocator, u32 size)
{
    return size <= allocator->heap->unitStride ? MEMAllocFromUnitHeap(allocator->heap) : nullptr;
}

void freeToUnitHeapAllocator(MEMAllocator* allocator, void* block)
{
    MEMFreeToUnitHeap(allocator->heap, block);
}

MEMAllocatorFunc const kExpHeapFuncs{allocFromExpHeapAllocator, freeToExpHeapAllocator};
MEMAllocatorFunc const kUnitHeapFuncs{allocFromUnitHeapAllocator, freeToUnitHeapAllocator};
} // namespace

void MEMInitAllocatorForExpHeap(MEMAllocator* allocator, MEMHeapHandle heap, int alignment)
{
    *allocator = MEMAllocator{&kExpHeapFuncs, heap, static_cast<u32>(alignment), 0};
}

void MEMInitAllocatorForUnitHeap(MEMAllocator* allocator, MEMHeapHandle heap)
{
    *allocator = MEMAllocator{&kUnitHeapFuncs, heap, 0, 0};
}

void* MEMAllocFromAllocator(MEMAllocator* allocator, u32 size)
{
    return allocator->func->alloc(allocator, size);
}

void MEMFreeToAllocator(MEMAllocator* allocator, void* block)
{
    allocator->func->free(allocator, block);
}

void MEMStandInWriteReport(std::FILE* out)
{
    std::fprintf(out, "heap,kind,arena,capacity,peak,groups_at_peak\n");
    for (std::size_t i = 0; i < gHeapCount; ++i)
    {
        MEMiHeapHead const* const heap = gHeaps[i];
        bool const unit = heap->magic == kMEMUnitHeapMagic;
        u32 const scale = unit ? heap->unitStride : 1;
        std::fprintf(out, "%zu,%s,%s,%u,%u,", i, unit ? "unit" : "expanded", arenaOf(heap), heap->capacity * scale,
                     (heap->capacity - std::min(heap->lowestFree, heap->lowestFreeEarlier)) * scale);
        char const* separator = "";
        for (u16 group = 0; !unit && group < kMEMStandInGroupCount; ++group)
        {
            if (u32 const bytes = groupSizeAtPeak(heap, group))
            {
                std::fprintf(out, "%s%u:%u", separator, group, bytes);
                separator = " ";
            }
        }
        std::fprintf(out, "\n");
    }
}
