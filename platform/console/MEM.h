#pragma once
// Console memory library on Linux: expanded heaps (first fit from either end of a range), unit
// heaps (fixed-size blocks) and allocator records bound to either. The heap's bookkeeping lives at
// the start of the range it is given, as on the console.
//
// Host difference: expanded-heap blocks are aligned to at least alignof(std::max_align_t), the
// alignment the host ABI promises for any allocation; unit-heap blocks are laid out at a stride of
// the unit size from a 16-byte-aligned base, so each block is aligned to its size's lowest power
// of two (up to 16).
#include "console/Types.h"

#include <cstdio>

// A heap's bookkeeping, at the start of its range. It is laid out here only so that what runs on
// nearly every small allocation (a unit-heap block taken or given back, the free total) is inline.
struct MEMiHeapHead
{
    u32 magic;
    // for the memory reports: bytes (expanded) or blocks (unit) free at creation, the fewest free
    // since the last mark (or creation), and the fewest before that mark
    u32 capacity;
    u8* base; // first block, 16-byte aligned
    u8* end;
    // expanded heap: free blocks named by where they end (offsets from base)
    u32 freeHead;
    u32 freeTail;
    u32 freeRoot; // the free blocks again, as a search tree
    u32 totalFree;
    u32 unitStride; // unit heap
    union
    {
        u32 firstFree;   // unit heap: byte offset of the first free block from base, plus 1; 0 when none is free
        u32 accountSlot; // expanded heap: where the stand-in keeps its bytes per group
    };
    u32 freeBlocks;
    u32 allocations; // blocks handed out since creation (both kinds of heap)
    u32 lowestFree;
    u32 lowestFreeEarlier;
};
// Blocks start after the head, so its size decides how much of a range a heap can hand out.
static_assert(sizeof(MEMiHeapHead) == 64);
using MEMHeapHandle = MEMiHeapHead*;
constexpr u32 kMEMExpHeapMagic = 0x45585048;  // "EXPH"
constexpr u32 kMEMUnitHeapMagic = 0x554E5448; // "UNTH"

constexpr u32 kMEMExpHeapBlockHeaderSize = 16;

// Expanded heaps. A positive alignment takes the block from the low end of the heap, a negative one
// from the high end.
MEMHeapHandle MEMCreateExpHeapEx(void* start, u32 size, u16 options);
void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, u32 size, int alignment);
void MEMFreeToExpHeap(MEMHeapHandle heap, void* block);
inline u32 MEMGetTotalFreeSizeForExpHeap(MEMHeapHandle heap)
{
    return heap != nullptr && heap->magic == kMEMExpHeapMagic ? heap->totalFree : 0;
}
// Largest block the heap could still give with the alignment.
u32 MEMGetAllocatableSizeForExpHeapEx(MEMHeapHandle heap, int alignment);
// Usable size of a block taken from an expanded heap.
u32 MEMGetSizeForMBlockExpHeap(void const* block);
// Stand-in check: walks the heap and verifies every block, the free list, its search tree and the
// free total.
bool MEMStandInCheckExpHeap(MEMHeapHandle heap);
// Stand-in counts for the memory records kept above the heap: the fewest free bytes since the last
// mark (or since creation), and a mark that starts that count again from the bytes free now. The
// report below still sees the fewest since creation.
u32 MEMStandInGetLowestFreeSizeForExpHeap(MEMHeapHandle heap);
void MEMStandInMarkLowestFreeSizeForExpHeap(MEMHeapHandle heap);
// Stand-in count of the blocks the heap has handed out, so that a benchmark can show a frame that
// allocates nothing.
u32 MEMStandInGetAllocationCountForExpHeap(MEMHeapHandle heap);
// Stand-in groups: a block may be taken in a group (0 to 254) that the heap then counts its bytes
// under, headers and alignment padding included; MEMAllocFromExpHeapEx takes blocks in the group
// kMEMStandInNoGroup. The counts are kept now and as they stood when the heap had its fewest free
// bytes since creation, the peak that the report shows.
constexpr u16 kMEMStandInGroupCount = 256;
constexpr u16 kMEMStandInNoGroup = kMEMStandInGroupCount - 1;
void* MEMStandInAllocFromExpHeapInGroup(MEMHeapHandle heap, u32 size, int alignment, u16 group);
u16 MEMStandInGetGroupForMBlockExpHeap(void const* block);
u32 MEMStandInGetGroupSizeForExpHeap(MEMHeapHandle heap, u16 group);
u32 MEMStandInGetGroupSizeAtPeakForExpHeap(MEMHeapHandle heap, u16 group);

// Stand-in memory report: one comma-separated line per heap made so far (they must all still
// exist), with its arena, its capacity in bytes, the most of it ever in use and, for an expanded
// heap, the bytes of each group at that peak ("group:bytes", space-separated, in group order,
// groups without bytes left out).
void MEMStandInWriteReport(std::FILE* out);

// Unit heaps.
MEMHeapHandle MEMCreateUnitHeapEx(void* start, u32 size, u32 unitSize, int alignment, u16 options);
inline void* MEMAllocFromUnitHeap(MEMHeapHandle heap);
inline void MEMFreeToUnitHeap(MEMHeapHandle heap, void* block);
u32 MEMCountFreeBlockForUnitHeap(MEMHeapHandle heap);
// Stand-in counts for the memory report: the fewest free blocks the unit heap has had, and the
// blocks it has handed out.
u32 MEMStandInGetLowestFreeBlockForUnitHeap(MEMHeapHandle heap);
u32 MEMStandInGetAllocationCountForUnitHeap(MEMHeapHandle heap);

// Allocator records: a heap plus the way to allocate from it.
struct MEMAllocator;
struct MEMAllocatorFunc
{
    void* (*alloc)(MEMAllocator* allocator, u32 size);
    void (*free)(MEMAllocator* allocator, void* block);
};
struct MEMAllocator
{
    MEMAllocatorFunc const* func;
    MEMHeapHandle heap;
    u32 param1; // alignment for expanded heaps
    u32 param2;
};
void MEMInitAllocatorForExpHeap(MEMAllocator* allocator, MEMHeapHandle heap, int alignment);
void MEMInitAllocatorForUnitHeap(MEMAllocator* allocator, MEMHeapHandle heap);
void* MEMAllocFromAllocator(MEMAllocator* allocator, u32 size);
void MEMFreeToAllocator(MEMAllocator* allocator, void* block);

inline void* MEMAllocFromUnitHeap(MEMHeapHandle heap)
{
    if (heap == nullptr || heap->magic != kMEMUnitHeapMagic || heap->firstFree == 0)
    {
        return nullptr;
    }
    u8* const block = heap->base + (heap->firstFree - 1);
    heap->firstFree = *reinterpret_cast<u32*>(block);
    --heap->freeBlocks;
    ++heap->allocations;
    if (heap->freeBlocks < heap->lowestFree)
    {
        heap->lowestFree = heap->freeBlocks;
    }
    return block;
}

inline void MEMFreeToUnitHeap(MEMHeapHandle heap, void* block)
{
    u8* const p = static_cast<u8*>(block);
    if (heap == nullptr || heap->magic != kMEMUnitHeapMagic || p < heap->base || p >= heap->end)
    {
        return;
    }
    *reinterpret_cast<u32*>(p) = heap->firstFree;
    heap->firstFree = static_cast<u32>(p - heap->base) + 1;
    ++heap->freeBlocks;
}
