#pragma once
#include <cstddef>
#include <memory>

// Per-thread scratch memory for one frame's short-lived lists: blocks are taken from one fixed
// buffer and given back in the reverse order. A block that does not fit, or a block given back out
// of order, is reported; a request that does not fit gets null.
class hkLifoAllocator
{
public:
    static constexpr std::size_t kDefaultSize = 256 * 1024;
    // Every block starts at a multiple of this.
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);

    explicit hkLifoAllocator(std::size_t size = kDefaultSize);
    hkLifoAllocator(hkLifoAllocator const&) = delete;
    hkLifoAllocator& operator=(hkLifoAllocator const&) = delete;

    // The calling thread's allocator, made on its first use.
    static hkLifoAllocator& getInstance();

    void* blockAlloc(std::size_t bytes);
    // p must be the newest block not yet given back, with its size.
    void blockFree(void* p, std::size_t bytes);
    std::size_t getUsedBytes() const { return m_used; }
    std::size_t getPeakBytes() const { return m_peak; }

private:
    static std::size_t roundUp(std::size_t bytes) { return (bytes + kAlignment - 1) & ~(kAlignment - 1); }

    unsigned char* base() const { return reinterpret_cast<unsigned char*>(m_buffer.get()); }

    std::unique_ptr<std::max_align_t[]> m_buffer;
    std::size_t m_size;
    std::size_t m_used = 0;
    std::size_t m_peak = 0;
};
