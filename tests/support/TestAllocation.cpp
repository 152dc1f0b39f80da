// Global allocation of the test executables: plain new uses the host heap, counting its blocks;
// delete hands memory of the console arenas back to the memory manager and everything else to the
// host heap.
// Also makes an unexpected end of the program (a return to the console menu, say) fail the run
// loudly instead of exiting with code 0 in the middle of the tests.
#include "core/memory/ZKMemory.h"
#include "support/HostAllocations.h"

#include "console/OS.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<unsigned long> gHostAllocations{0};

void* countedMalloc(std::size_t size) noexcept
{
    gHostAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* hostAllocate(std::size_t size)
{
    void* p = countedMalloc(size);
    if (p == nullptr)
    {
        throw std::bad_alloc();
    }
    return p;
}

void release(void* p) noexcept
{
    if (zkOwnsMemory(p))
    {
        zkDeallocateMemory(p);
    }
    else
    {
        std::free(p);
    }
}
void failOnUnexpectedEnd(int exitCode)
{
    std::fprintf(stderr, "The program ended unexpectedly during a test (exit code %d).\n", exitCode);
    std::abort();
}

[[maybe_unused]] bool const gExitGuardInstalled = (OSStandInSetExitHandler(failOnUnexpectedEnd), true);
} // namespace

unsigned long hostAllocations()
{
    return gHostAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return hostAllocate(size);
}

void* operator new[](std::size_t size)
{
    return hostAllocate(size);
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return countedMalloc(size);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return countedMalloc(size);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete(void* p, std::nothrow_t const&) noexcept
{
    release(p);
}

void operator delete[](void* p, std::nothrow_t const&) noexcept
{
    release(p);
}
