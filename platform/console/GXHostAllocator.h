#pragma once
// Memory of the graphics stand-in's drawing record and workers, its frame buffer, vertex stream and
// decoded textures. It comes from the host, not from the console's heaps the game allocates from:
// the graphics processor has FIFO, frame buffer and caches of its own.
#include <cstddef>
#include <cstdlib>
#include <vector>

// A refused allocation is fatal.
template <typename T> struct GXHostAllocator
{
    using value_type = T;
    GXHostAllocator() = default;
    template <typename U> GXHostAllocator(GXHostAllocator<U> const&) {}
    T* allocate(std::size_t count);
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U> bool operator==(GXHostAllocator<U> const&) const { return true; }
};

template <typename T> using GXHostVector = std::vector<T, GXHostAllocator<T>>;

// Ends the program when the host refuses the queue memory.
[[noreturn]] void gxHostMemoryRefused();
// Counts a block taken (GXStandInDrawingAllocations).
void gxCountHostAllocation();

template <typename T> T* GXHostAllocator<T>::allocate(std::size_t count)
{
    gxCountHostAllocation();
    void* const p = std::malloc(count * sizeof(T));
    if (p == nullptr)
    {
        gxHostMemoryRefused();
    }
    return static_cast<T*>(p);
}
