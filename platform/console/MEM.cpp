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

// The heap is tiled by regions, each one block. A free region starts with its header, is linked in
// address order and ends with its total size (a footer), so that the region after it can find it.
// A used region may start `gap` bytes before its header (alignment padding that belongs to it);
// the gap then starts with a marker giving its size. Two free regions are never adjacent.
struct BlockHeader
{
    u16 signature;
    u16 gap;
    u32 size; // bytes after the header
    u32 prev; // free: previous free block (offset from the heap's base); used: 1 when the region
              // before it is free
    u32 next; // free: next free block
};
static_assert(sizeof(BlockHeader) == kHeader);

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

void rememberHeap(MEMiHeapHead* heap)
{
    for (std::size_t i = 0; i < gHeapCount; ++i)
    {
        if (gHeaps[i] == heap)
        {
            return;
        }
    }
    if (gHeapCount < kMaxReportedHeaps)
    {
        gHeaps[gHeapCount++] = heap;
    }
}

void noteFree(MEMiHeapHead* heap, u32 free)
{
    if (free < heap->lowestFree)
    {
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
BlockHeader* blockAt(MEMiHeapHead* heap, u32 offset)
{
    return reinterpret_cast<BlockHeader*>(heap->base + offset);
}

u32 offsetOf(MEMiHeapHead* heap, void const* at)
{
    return static_cast<u32>(static_cast<u8 const*>(at) - heap->base);
}

u8* payloadOf(BlockHeader* block)
{
    return reinterpret_cast<u8*>(block + 1);
}

u8* regionEnd(BlockHeader* block)
{
    return payloadOf(block) + block->size;
}

// The free blocks also form a treap ordered by address: each node holds a bound on the largest
// free block below it, so a first fit from either end is a descent instead of a walk along every
// smaller block. A node is named by the offset where its block ends, and its links sit just before
// the footer, so a block that gives up its front (the usual allocation) stays the same node. The
// bound may be high after a block shrank; a search that finds nothing below a node lowers it. The
// priority is a fixed bijection of the node, so runs are reproducible.
struct TreeLinks
{
    u32 left;
    u32 right;
    u32 largest; // no free block in this subtree is larger
};
constexpr u32 kFreeTail = sizeof(TreeLinks) + sizeof(u32);
static_assert(kFreeTail <= kMinAlignment);

u32 nodeOf(MEMiHeapHead* heap, BlockHeader* freeBlock)
{
    return offsetOf(heap, regionEnd(freeBlock));
}

// The footer: the region's whole size, header included.
u32& footerOf(MEMiHeapHead* heap, u32 node)
{
    return *reinterpret_cast<u32*>(heap->base + node - sizeof(u32));
}

u32 sizeOf(MEMiHeapHead* heap, u32 node)
{
    return footerOf(heap, node) - kHeader;
}

BlockHeader* blockOf(MEMiHeapHead* heap, u32 node)
{
    return reinterpret_cast<BlockHeader*>(heap->base + node - footerOf(heap, node));
}

TreeLinks& linksOf(MEMiHeapHead* heap, u32 node)
{
    return *reinterpret_cast<TreeLinks*>(heap->base + node - kFreeTail);
}

u32 boundOf(MEMiHeapHead* heap, u32 node)
{
    return node == kNil ? 0 : linksOf(heap, node).largest;
}

u32 priorityOf(u32 node)
{
    return node * 0x9E3779B1u;
}

void refresh(MEMiHeapHead* heap, u32 node)
{
    TreeLinks& links = linksOf(heap, node);
    links.largest = std::max({sizeOf(heap, node), boundOf(heap, links.left), boundOf(heap, links.right)});
}

// Splits a subtree into the nodes below `key` and those above it.
void split(MEMiHeapHead* heap, u32 node, u32 key, u32& below, u32& above)
{
    if (node == kNil)
    {
        below = above = kNil;
        return;
    }
    TreeLinks& links = linksOf(heap, node);
    if (node < key)
    {
        split(heap, links.right, key, links.right, above);
        below = node;
    }
    else
    {
        split(heap, links.left, key, below, links.left);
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
        linksOf(heap, low).right = join(heap, linksOf(heap, low).right, high);
        refresh(heap, low);
        return low;
    }
    linksOf(heap, high).left = join(heap, low, linksOf(heap, high).left);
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
        TreeLinks& links = linksOf(heap, *slot);
        links.largest = std::max(links.largest, size);
        slot = node < *slot ? &links.left : &links.right;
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
    TreeLinks& links = linksOf(heap, node);
    split(heap, slot, node, links.left, links.right);
    refresh(heap, node);
    slot = node;
}

// Removing a block only lowers what the bounds above it must cover, so they stay.
void treeErase(MEMiHeapHead* heap, u32 node)
{
    u32& slot = slotOf(heap, node, 0, isNode);
    slot = join(heap, linksOf(heap, node).left, linksOf(heap, node).right);
}

// Puts `node` at the place of `old`, whose neighbours in address order it shares, and copies the
// links over; its block is `size` bytes now. The shape stays, so the priorities may no longer be in
// heap order there; searches do not depend on them.
void treeReplace(MEMiHeapHead* heap, u32 old, u32 node, u32 size)
{
    u32& slot = slotOf(heap, old, size, isNode);
    TreeLinks& links = linksOf(heap, node);
    links = linksOf(heap, old);
    links.largest = std::max(links.largest, size);
    slot = node;
}

// Raises the bounds on the way to `node`, whose block grew to `size`.
void treeGrew(MEMiHeapHead* heap, u32 node, u32 size)
{
    TreeLinks& links = linksOf(heap, slotOf(heap, node, size, isNode));
    links.largest = std::max(links.largest, size);
}

// The lowest (or, going down, the highest) free block of at least `size` bytes that `fits` accepts;
// kNil when none does. Subtrees bounded below the size are never entered.
template <typename Fits> u32 treeFind(MEMiHeapHead* heap, u32 node, u32 size, bool upwards, Fits const& fits)
{
    if (node == kNil || linksOf(heap, node).largest < size)
        return kNil;
    TreeLinks const& links = linksOf(heap, node);
    u32 found = treeFind(heap, upwards ? links.left : links.right, size, upwards, fits);
    if (found == kNil && sizeOf(heap, node) >= size && fits(blockOf(heap, node)))
        found = node;
    if (found == kNil)
        found = treeFind(heap, upwards ? links.right : links.left, size, upwards, fits);
    if (found == kNil)
        refresh(heap, node);
    return found;
}

// The first free block above `position`, kNil when none.
BlockHeader* treeNextAfter(MEMiHeapHead* heap, u32 position)
{
    u32 found = kNil;
    for (u32 node = heap->freeRoot; node != kNil;)
    {
        if (node > position)
        {
            found = node;
            node = linksOf(heap, node).left;
        }
        else
        {
            node = linksOf(heap, node).right;
        }
    }
    return found == kNil ? nullptr : blockOf(heap, found);
}

// Walks the tree in address order alongside the free list from `listed`; false at the first node
// out of order or with a bound below its largest block. `largest` gets the subtree's largest.
bool checkTree(MEMiHeapHead* heap, u32 node, u32& listed, u32& largest)
{
    largest = 0;
    if (node == kNil)
        return true;
    TreeLinks const& links = linksOf(heap, node);
    u32 left = 0;
    u32 right = 0;
    if (!checkTree(heap, links.left, listed, left) || listed == kNil ||
        node != nodeOf(heap, blockAt(heap, listed)))
        return false;
    listed = blockAt(heap, listed)->next;
    if (!checkTree(heap, links.right, listed, right))
        return false;
    largest = std::max({sizeOf(heap, node), left, right});
    return links.largest >= largest;
}

void unlinkFree(MEMiHeapHead* heap, BlockHeader* block)
{
    if (block->prev == kNil)
        heap->freeHead = block->next;
    else
        blockAt(heap, block->prev)->next = block->next;
    if (block->next == kNil)
        heap->freeTail = block->prev;
    else
        blockAt(heap, block->next)->prev = block->prev;
}

// Puts `block` into the free list between `prev` and `next` (either may be kNil).
void linkFree(MEMiHeapHead* heap, BlockHeader* block, u32 prev, u32 next)
{
    u32 const self = offsetOf(heap, block);
    block->prev = prev;
    block->next = next;
    if (prev == kNil)
        heap->freeHead = self;
    else
        blockAt(heap, prev)->next = self;
    if (next == kNil)
        heap->freeTail = self;
    else
        blockAt(heap, next)->prev = self;
}

BlockHeader* writeHeader(u8* at, u16 signature, u16 gap, u32 size)
{
    MEM_UNPOISON(at, kHeader);
    BlockHeader* header = reinterpret_cast<BlockHeader*>(at);
    header->signature = signature;
    header->gap = gap;
    header->size = size;
    header->prev = kNil;
    header->next = kNil;
    return header;
}

// Writes a free block's footer; its tree links before the footer become usable.
void writeFooter(BlockHeader* freeBlock)
{
    u8* const end = regionEnd(freeBlock);
    MEM_UNPOISON(end - kFreeTail, kFreeTail);
    *reinterpret_cast<u32*>(end - sizeof(u32)) = kHeader + freeBlock->size;
}

void writeUsedHeader(u8* regionStart, u8* header, u32 size, bool previousFree)
{
    u16 const gap = static_cast<u16>(header - regionStart);
    if (gap > 0)
    {
        MEM_UNPOISON(regionStart, sizeof(GapMarker));
        *reinterpret_cast<GapMarker*>(regionStart) = GapMarker{kGapSignature, gap};
    }
    writeHeader(header, kUsedSignature, gap, size)->prev = previousFree ? 1 : 0;
}

// The used block whose region starts at `at`; null at the heap's end or where a free block starts.
BlockHeader* usedBlockAt(MEMiHeapHead* heap, u8* at)
{
    if (at >= heap->end)
        return nullptr;
    u16 const signature = *reinterpret_cast<u16*>(at);
    if (signature == kUsedSignature)
        return reinterpret_cast<BlockHeader*>(at);
    if (signature == kGapSignature)
        return reinterpret_cast<BlockHeader*>(at + reinterpret_cast<GapMarker*>(at)->gap);
    return nullptr;
}

BlockHeader* freeBlockAt(MEMiHeapHead* heap, u8* at)
{
    return at < heap->end && *reinterpret_cast<u16*>(at) == kFreeSignature
               ? reinterpret_cast<BlockHeader*>(at)
               : nullptr;
}

// Tells the block after a region whether that region is free now.
void notePreviousFree(MEMiHeapHead* heap, u8* end, bool free)
{
    if (BlockHeader* following = usedBlockAt(heap, end))
    {
        following->prev = free ? 1 : 0;
    }
}

// The free list's end block when it fits (it is then the first fit from that end), else the tree's
// answer; null when nothing fits.
template <typename Fits> BlockHeader* findFit(MEMiHeapHead* heap, u32 size, bool upwards, Fits const& fits)
{
    u32 const end = upwards ? heap->freeHead : heap->freeTail;
    if (end != kNil && blockAt(heap, end)->size >= size && fits(blockAt(heap, end)))
        return blockAt(heap, end);
    u32 const node = treeFind(heap, heap->freeRoot, size, upwards, fits);
    return node == kNil ? nullptr : blockOf(heap, node);
}

void* takeFromHead(MEMiHeapHead* heap, u32 size, u32 alignment)
{
    auto const fits = [size, alignment](BlockHeader* block)
    { return alignUp(reinterpret_cast<u8*>(block) + kHeader, alignment) + size <= regionEnd(block); };
    BlockHeader* const block = findFit(heap, size, true, fits);
    if (block == nullptr)
    {
        return nullptr;
    }
    u8* const start = reinterpret_cast<u8*>(block);
    u8* const end = regionEnd(block);
    u8* const payload = alignUp(start + kHeader, alignment);
    u8* usedEnd = payload + size;
    heap->totalFree -= block->size;
    u32 const leftover = static_cast<u32>(end - usedEnd);
    if (leftover >= kHeader + kMinAlignment)
    {
        // The rest ends where the block did: the same tree node, its bound still holds.
        u32 const prev = block->prev;
        u32 const next = block->next;
        BlockHeader* rest = writeHeader(usedEnd, kFreeSignature, 0, leftover - kHeader);
        linkFree(heap, rest, prev, next);
        writeFooter(rest);
        heap->totalFree += rest->size;
    }
    else
    {
        treeErase(heap, nodeOf(heap, block));
        unlinkFree(heap, block);
        usedEnd = end;
        notePreviousFree(heap, end, false);
    }
    writeUsedHeader(start, payload - kHeader, static_cast<u32>(usedEnd - payload), false);
    return payload;
}

void* takeFromTail(MEMiHeapHead* heap, u32 size, u32 alignment)
{
    auto const fits = [size, alignment](BlockHeader* block)
    { return alignDown(regionEnd(block) - size, alignment) >= reinterpret_cast<u8*>(block) + kHeader; };
    BlockHeader* const block = findFit(heap, size, false, fits);
    if (block == nullptr)
    {
        return nullptr;
    }
    u8* const start = reinterpret_cast<u8*>(block);
    u8* const end = regionEnd(block);
    u8* const payload = alignDown(end - size, alignment);
    u8* const header = payload - kHeader;
    u32 const front = static_cast<u32>(header - start);
    u32 const node = nodeOf(heap, block);
    heap->totalFree -= block->size;
    bool const frontStaysFree = front >= kHeader + kMinAlignment;
    if (frontStaysFree)
    {
        block->size = front - kHeader;
        writeFooter(block);
        treeReplace(heap, node, nodeOf(heap, block), block->size);
        heap->totalFree += block->size;
    }
    else
    {
        treeErase(heap, node);
        unlinkFree(heap, block);
    }
    notePreviousFree(heap, end, false);
    writeUsedHeader(frontStaysFree ? header : start, header, static_cast<u32>(end - payload), frontStaysFree);
    return payload;
}

// Frees the region [start, end) whose block before it is free: that block grows over it, and over
// the free block after it when there is one.
BlockHeader* mergeIntoPrevious(MEMiHeapHead* heap, u8* start, u8* end, BlockHeader* following)
{
    BlockHeader* merged =
        reinterpret_cast<BlockHeader*>(start - *reinterpret_cast<u32*>(start - sizeof(u32)));
    u32 const node = offsetOf(heap, start);
    heap->totalFree -= merged->size;
    if (following != nullptr)
    {
        // The merged block ends where the following one did and takes its node.
        treeErase(heap, node);
        heap->totalFree -= following->size;
        unlinkFree(heap, following);
        merged->size = static_cast<u32>(regionEnd(following) - payloadOf(merged));
        writeFooter(merged);
        treeGrew(heap, nodeOf(heap, merged), merged->size);
    }
    else
    {
        merged->size = static_cast<u32>(end - payloadOf(merged));
        writeFooter(merged);
        treeReplace(heap, node, nodeOf(heap, merged), merged->size);
    }
    // The old footer and links, the freed region and the following block's header are free space
    // now; the following block's own space is poisoned already.
    u8* const poisonEnd = following != nullptr ? end + kHeader : end - kFreeTail;
    MEM_POISON(start - kFreeTail, poisonEnd - (start - kFreeTail));
    return merged;
}

// Frees the region [start, end) whose block before it is used.
BlockHeader* freeRegion(MEMiHeapHead* heap, u8* start, u8* end, BlockHeader* following)
{
    if (following != nullptr)
    {
        // It takes the following block's place in the list and its node in the tree.
        heap->totalFree -= following->size;
        u32 const prev = following->prev;
        u32 const next = following->next;
        BlockHeader* merged =
            writeHeader(start, kFreeSignature, 0, static_cast<u32>(regionEnd(following) - start) - kHeader);
        MEM_POISON(payloadOf(merged), end + kHeader - payloadOf(merged));
        linkFree(heap, merged, prev, next);
        writeFooter(merged);
        treeGrew(heap, nodeOf(heap, merged), merged->size);
        return merged;
    }
    BlockHeader* const next = treeNextAfter(heap, offsetOf(heap, start));
    u32 const prev = next != nullptr ? next->prev : heap->freeTail;
    BlockHeader* merged = writeHeader(start, kFreeSignature, 0, static_cast<u32>(end - start) - kHeader);
    MEM_POISON(payloadOf(merged), merged->size);
    linkFree(heap, merged, prev, next != nullptr ? offsetOf(heap, next) : kNil);
    writeFooter(merged);
    treeInsert(heap, nodeOf(heap, merged));
    return merged;
}
} // namespace

MEMHeapHandle MEMCreateExpHeapEx(void* start, u32 size, u16)
{
    u8* const begin = static_cast<u8*>(start);
    u8* const base = alignUp(begin + sizeof(MEMiHeapHead), kMinAlignment);
    u8* const end = alignDown(begin + size, kMinAlignment);
    if (start == nullptr || end < base + kHeader + kMinAlignment)
    {
        return nullptr;
    }
    MEMiHeapHead* heap = new (start) MEMiHeapHead{};
    heap->magic = kMEMExpHeapMagic;
    heap->base = base;
    heap->end = end;
    heap->freeHead = heap->freeTail = heap->freeRoot = kNil;
    BlockHeader* all = writeHeader(base, kFreeSignature, 0, static_cast<u32>(end - base) - kHeader);
    MEM_POISON(payloadOf(all), all->size);
    linkFree(heap, all, kNil, kNil);
    writeFooter(all);
    treeInsert(heap, nodeOf(heap, all));
    heap->totalFree = all->size;
    heap->capacity = heap->lowestFree = all->size;
    rememberHeap(heap);
    return heap;
}

void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, u32 size, int alignment)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic || size > 0xFFFFFF00u - kMinAlignment)
    {
        return nullptr;
    }
    u32 const rounded = roundUp(size == 0 ? 1 : size, kMinAlignment);
    u32 const a = effectiveAlignment(alignment);
    void* block = alignment >= 0 ? takeFromHead(heap, rounded, a) : takeFromTail(heap, rounded, a);
    if (block != nullptr)
    {
        MEM_UNPOISON(block, size);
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
    BlockHeader* used = reinterpret_cast<BlockHeader*>(payload - kHeader);
    if (used->signature != kUsedSignature)
    {
        return; // not a live block of this heap: a double free changes nothing
    }
    u8* const start = reinterpret_cast<u8*>(used) - used->gap;
    u8* const end = payload + used->size;
    bool const previousFree = used->prev != 0;
    used->signature = 0;
    MEM_POISON(payload, used->size);

    BlockHeader* const following = freeBlockAt(heap, end);
    BlockHeader* const merged = previousFree ? mergeIntoPrevious(heap, start, end, following)
                                             : freeRegion(heap, start, end, following);
    heap->totalFree += merged->size;
    notePreviousFree(heap, regionEnd(merged), true);
}

u32 MEMGetAllocatableSizeForExpHeapEx(MEMHeapHandle heap, int alignment)
{
    if (heap == nullptr || heap->magic != kMEMExpHeapMagic)
    {
        return 0;
    }
    u32 const a = effectiveAlignment(alignment);
    u32 largest = 0;
    for (u32 offset = heap->freeHead; offset != kNil;)
    {
        BlockHeader* block = blockAt(heap, offset);
        offset = block->next;
        u8* const payload = alignUp(reinterpret_cast<u8*>(block) + kHeader, a);
        u8* const end = regionEnd(block);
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
    u32 freeBytes = 0;
    bool previousFree = false;
    for (u8* at = heap->base; at < heap->end;)
    {
        if (BlockHeader* used = usedBlockAt(heap, at))
        {
            if (used->signature != kUsedSignature || (used->prev != 0) != previousFree)
                return false;
            previousFree = false;
            at = regionEnd(used);
            continue;
        }
        BlockHeader* free = freeBlockAt(heap, at);
        if (free == nullptr || previousFree || offsetOf(heap, free) != listed ||
            *reinterpret_cast<u32*>(regionEnd(free) - 4) != kHeader + free->size)
            return false;
        freeBytes += free->size;
        listed = free->next;
        previousFree = true;
        at = regionEnd(free);
    }
    u32 inOrder = heap->freeHead;
    u32 largest = 0;
    return listed == kNil && freeBytes == heap->totalFree &&
           checkTree(heap, heap->freeRoot, inOrder, largest) && inOrder == kNil;
}

u32 MEMGetSizeForMBlockExpHeap(void const* block)
{
    return reinterpret_cast<BlockHeader const*>(static_cast<u8 const*>(block) - kHeader)->size;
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
    heap->capacity = heap->lowestFree = heap->freeBlocks;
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
    std::fprintf(out, "heap,kind,arena,capacity,peak\n");
    for (std::size_t i = 0; i < gHeapCount; ++i)
    {
        MEMiHeapHead const* const heap = gHeaps[i];
        bool const unit = heap->magic == kMEMUnitHeapMagic;
        u32 const scale = unit ? heap->unitStride : 1;
        std::fprintf(out, "%zu,%s,%s,%u,%u\n", i, unit ? "unit" : "expanded", arenaOf(heap),
                     heap->capacity * scale, (heap->capacity - heap->lowestFree) * scale);
    }
}
