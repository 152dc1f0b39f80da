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

struct MEMiHeapHead;
using MEMHeapHandle = MEMiHeapHead*;

constexpr u32 kMEMExpHeapBlockHeaderSize = 16;

// Expanded heaps. A positive alignment takes the block from the low end of the heap, a negative one
// from the high end.
MEMHeapHandle MEMCreateExpHeapEx(void* start, u32 size, u16 options);
void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, u32 size, int alignment);
void MEMFreeToExpHeap(MEMHeapHandle heap, void* block);
u32 MEMGetTotalFreeSizeForExpHeap(MEMHeapHandle heap);
// Largest block the heap could still give with the alignment.
u32 MEMGetAllocatableSizeForExpHeapEx(MEMHeapHandle heap, int alignment);
// Usable size of a block taken from an expanded heap.
u32 MEMGetSizeForMBlockExpHeap(void const* block);
// Stand-in check: walks the heap and verifies every block, the free list, its search tree and the
// free total.
bool MEMStandInCheckExpHeap(MEMHeapHandle heap);

// Stand-in memory report: one comma-separated line per heap made so far (they must all still
// exist), with its arena, its capacity in bytes and the most of it ever in use.
void MEMStandInWriteReport(std::FILE* out);

// Unit heaps.
MEMHeapHandle MEMCreateUnitHeapEx(void* start, u32 size, u32 unitSize, int alignment, u16 options);
void* MEMAllocFromUnitHeap(MEMHeapHandle heap);
void MEMFreeToUnitHeap(MEMHeapHandle heap, void* block);
u32 MEMCountFreeBlockForUnitHeap(MEMHeapHandle heap);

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
