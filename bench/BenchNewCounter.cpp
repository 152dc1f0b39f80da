#include "BenchNewCounter.h"

#include <cstdlib>
#include <new>

long gBenchNewCount = 0;

void* operator new(std::size_t size)
{
    ++gBenchNewCount;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The replaced new takes its blocks from malloc, so free is their match; optimised builds of GCC
// cannot see that through the replacement and warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
