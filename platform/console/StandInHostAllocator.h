#pragma once
// Memory the stand-ins keep for themselves (the graphics stand-in's drawing record, the sound kit's
// call log) comes from the host, never from the console's heaps the game allocates from: on the
// console these live in the graphics chip or exist only for tests. Each user names its policy: what
// it counts for a block taken and how it stops when the host refuses one.
#include <cstddef>
#include <cstdlib>

template <typename T, typename Policy> struct StandInHostAllocator
{
    using value_type = T;
    StandInHostAllocator() = default;
    template <typename U> StandInHostAllocator(StandInHostAllocator<U, Policy> const&) {}
    T* allocate(std::size_t count);
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U> bool operator==(StandInHostAllocator<U, Policy> const&) const { return true; }
};

template <typename T, typename Policy> T* StandInHostAllocator<T, Policy>::allocate(std::size_t count)
{
    Policy::taken();
    void* const p = std::malloc(count * sizeof(T));
    if (p == nullptr)
    {
        Policy::refused();
    }
    return static_cast<T*>(p);
}
