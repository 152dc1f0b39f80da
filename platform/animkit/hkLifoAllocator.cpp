/*
 * Hands out blocks from one buffer by moving a single mark, m_used, up on allocation and back down
 * on release. Sizes are rounded the same way in both directions, so a release must pass the size
 * that was requested.
 */
#include "animkit/hkLifoAllocator.h"

#include <cstdio>

hkLifoAllocator::hkLifoAllocator(std::size_t size)
    : m_buffer(new std::max_align_t[roundUp(size) / kAlignment]), m_size(roundUp(size))
{
}

hkLifoAllocator& hkLifoAllocator::getInstance()
{
    thread_local hkLifoAllocator instance;
    return instance;
}

void* hkLifoAllocator::blockAlloc(std::size_t bytes)
{
    std::size_t const rounded = roundUp(bytes);
    // m_used never passes m_size, so the subtraction can't wrap. The second test catches a size
    // whose rounding overflowed to a small number.
    if (rounded > m_size - m_used || rounded < bytes)
    {
        std::fprintf(stderr, "hkLifoAllocator: %zu bytes do not fit in the %zu left\n", bytes,
                     m_size - m_used);
        return nullptr;
    }
    void* block = base() + m_used;
    m_used += rounded;
    if (m_used > m_peak)
        m_peak = m_used;
    return block;
}

void hkLifoAllocator::blockFree(void* p, std::size_t bytes)
{
    std::size_t const rounded = roundUp(bytes);
    if (!p || rounded > m_used || static_cast<unsigned char*>(p) != base() + m_used - rounded)
    {
        std::fprintf(stderr, "hkLifoAllocator: a block given back out of order\n");
        return;
    }
    m_used -= rounded;
}
