// Routes the global allocation of the game program into the memory manager: plain new in bucket 78,
// delete back to the manager. Linked into the program only; test programs keep the host's heap.
#include "core/memory/ZKMemory.h"

#include "console/OS.h"

#include <new>

namespace
{
void* allocateOrStop(std::size_t size)
{
    void* p = zkAllocateMemory(size, kAllocBucketNew);
    if (p == nullptr)
    {
        OSFatal("Out of memory.");
    }
    return p;
}
} // namespace

void* operator new(std::size_t size)
{
    return allocateOrStop(size);
}

void* operator new[](std::size_t size)
{
    return allocateOrStop(size);
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return zkAllocateMemory(size, kAllocBucketNew);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return zkAllocateMemory(size, kAllocBucketNew);
}

void operator delete(void* p) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete[](void* p) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete(void* p, std::nothrow_t const&) noexcept
{
    zkDeallocateMemory(p);
}

void operator delete[](void* p, std::nothrow_t const&) noexcept
{
    zkDeallocateMemory(p);
}

// Temporary file names are never handed out: the program writes only through its own file layers.
extern "C" char* tmpnam(char*) noexcept
{
    return nullptr;
}
