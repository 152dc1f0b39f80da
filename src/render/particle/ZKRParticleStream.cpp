/*
 * Keeps particle records in one block of memory and moves them as whole units. allocate orders the
 * channels, works out the record size and points each channel at its offset in the first record;
 * the copy, swap, move and zero methods then work on raw bytes at index times stride, without
 * looking at channels. They check no index against the capacity, so callers have to stay within
 * what allocate made room for.
 */
#include "render/particle/ZKRParticleStream.h"

#include "core/memory/ZKMemory.h"
#include "core/memory/ZKMemoryOperators.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The stream owns its channels as well as the buffer, so channel pointers handed out during
// binding end with it.
ZKRParticleStream::~ZKRParticleStream()
{
    for (ZKRParticleChannelBase* channel : mChannels)
    {
        delete channel;
    }
    zkDeallocateMemory(mpData);
}

ZKRParticleChannelBase* ZKRParticleStream::find(char const* name) const
{
    ZKStringToken const token(name);
    for (ZKRParticleChannelBase* channel : mChannels)
    {
        if (channel->getName() == token)
        {
            return channel;
        }
    }
    return nullptr;
}

bool ZKRParticleStream::allocate(unsigned int count)
{
    // Widest channels first, channels of one width in the order they were added. An insertion sort
    // over the few channels: std::stable_sort would take a buffer from the host heap each time.
    auto const wider = [](ZKRParticleChannelBase const* a, ZKRParticleChannelBase const* b)
    { return a->getTypeSize() > b->getTypeSize(); };
    for (auto it = mChannels.begin(); it != mChannels.end(); ++it)
    {
        // upper_bound lands behind channels of equal width, which keeps their order. Widths 1, 4,
        // 2 become 4, 1, 2 and then 4, 2, 1.
        std::rotate(std::upper_bound(mChannels.begin(), it, *it, wider), it, it + 1);
    }
    unsigned int stride = 0;
    for (ZKRParticleChannelBase const* channel : mChannels)
    {
        stride += channel->getChannelSize();
    }
    // Rounds up to a multiple of 4, so 13 becomes 16; swapAllChannels goes by 32-bit words and
    // would miss odd bytes at the end.
    stride = (stride + 3u) & ~3u;
    std::uint64_t const bytes = static_cast<std::uint64_t>(count) * stride;
    if (bytes == 0)
    {
        return false;
    }
    if (stride == mStride && count <= mCapacity)
    {
        return true;
    }
    auto* const data = static_cast<unsigned char*>(zkAllocateMemory(static_cast<unsigned long>(bytes), kAllocBucketParticles));
    if (data == nullptr)
    {
        return false;
    }
    std::uint64_t kept = 0;
    if (mpData != nullptr && stride == mStride)
    {
        // An equal stride at this point means that count exceeds mCapacity, so the old bytes fit
        // in the new block. With another stride the old layout no longer applies and all records
        // start at zero.
        kept = static_cast<std::uint64_t>(mCapacity) * mStride;
        std::memcpy(data, mpData, kept);
    }
    std::memset(data + kept, 0, bytes - kept);
    zkDeallocateMemory(mpData);
    mpData = data;
    unsigned int offset = 0;
    for (ZKRParticleChannelBase* channel : mChannels)
    {
        // Channels hold pointers into the buffer, so each one has to be pointed at the new block.
        channel->setData(mpData + offset, stride);
        offset += channel->getChannelSize();
    }
    mStride = stride;
    mCapacity = count;
    return true;
}

bool ZKRParticleStream::copyAllChannels(int to, int from)
{
    if (to != from)
    {
        std::memcpy(mpData + static_cast<unsigned int>(to) * mStride, mpData + static_cast<unsigned int>(from) * mStride,
                    mStride);
    }
    return true;
}

bool ZKRParticleStream::swapAllChannels(int a, int b)
{
    if (a == b)
    {
        return true;
    }
    auto* const recordA = reinterpret_cast<std::uint32_t*>(mpData + static_cast<unsigned int>(a) * mStride);
    auto* const recordB = reinterpret_cast<std::uint32_t*>(mpData + static_cast<unsigned int>(b) * mStride);
    for (unsigned int word = 0; word < mStride / 4u; ++word)
    {
        std::swap(recordA[word], recordB[word]);
    }
    return true;
}

void ZKRParticleStream::moveRecords(int to, int from, int count)
{
    if (count > 0 && to != from)
    {
        // memmove rather than memcpy, since the two ranges may overlap.
        std::memmove(mpData + static_cast<unsigned int>(to) * mStride, mpData + static_cast<unsigned int>(from) * mStride,
                     static_cast<std::size_t>(count) * mStride);
    }
}

void ZKRParticleStream::zeroRecords(int first, int count)
{
    if (count > 0 && mpData != nullptr)
    {
        std::memset(mpData + static_cast<unsigned int>(first) * mStride, 0, static_cast<std::size_t>(count) * mStride);
    }
}
