#pragma once
// Memory of the graphics stand-in's drawing record and workers, its frame buffer, vertex stream and
// decoded textures. It comes from the host, not from the console's heaps the game allocates from:
// the graphics processor has FIFO, frame buffer and caches of its own.
#include "console/StandInHostAllocator.h"

#include <vector>

// Ends the program when the host refuses the queue memory.
[[noreturn]] void gxHostMemoryRefused();
// Counts a block taken (GXStandInDrawingAllocations).
void gxCountHostAllocation();

struct GXHostPolicy
{
    static void taken() { gxCountHostAllocation(); }
    [[noreturn]] static void refused() { gxHostMemoryRefused(); }
};

// A refused allocation is fatal.
template <typename T> using GXHostAllocator = StandInHostAllocator<T, GXHostPolicy>;

template <typename T> using GXHostVector = std::vector<T, GXHostAllocator<T>>;
