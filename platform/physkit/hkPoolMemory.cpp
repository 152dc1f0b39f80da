/*
 * Hands out chunks as aligned host heap blocks and frees them, whatever the memory class.
 */
#include "physkit/hkPoolMemory.h"

#include <cstdlib>

namespace
{
constexpr std::size_t kChunkAlignment = 16;
}

hkPoolMemory::hkPoolMemory(int numBuckets) : m_numBuckets(numBuckets) {}

void* hkPoolMemory::allocateChunk(int nbytes, int)
{
    // Rounds up to a multiple of 16: 20 becomes 32.
    std::size_t const size = (static_cast<std::size_t>(nbytes) + kChunkAlignment - 1) & ~(kChunkAlignment - 1);
    return std::aligned_alloc(kChunkAlignment, size);
}

void hkPoolMemory::deallocateChunk(void* p, int, int)
{
    std::free(p);
}
