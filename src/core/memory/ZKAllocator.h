#pragma once
#include "core/memory/ZKMemory.h"

#include "console/OS.h"

#include <cstddef>

// Standard-container allocator that takes its memory from one allocation bucket. Running out of
// memory inside a container cannot be reported as a result, so it stops the program with a message.
template <class T, eAllocBucket Bucket> class ZKAllocator
{
public:
    using value_type = T;
    template <class U> struct rebind
    {
        using other = ZKAllocator<U, Bucket>;
    };

    ZKAllocator() noexcept = default;
    template <class U> ZKAllocator(ZKAllocator<U, Bucket> const&) noexcept {}

    T* allocate(std::size_t count)
    {
        void* p = count <= static_cast<std::size_t>(-1) / sizeof(T)
                      ? zkAllocateMemory(count * sizeof(T), Bucket)
                      : nullptr;
        if (p == nullptr)
        {
            OSFatal("Out of memory in a container.");
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { zkDeallocateMemory(p); }

    template <class U> bool operator==(ZKAllocator<U, Bucket> const&) const noexcept { return true; }
};
