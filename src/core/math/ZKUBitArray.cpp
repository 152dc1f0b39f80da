/*
 * Keeps a zero-filled byte buffer whose capacity is also the array's bit count. Setting a bit may
 * grow it, while clearing and testing treat indices past the end as clear bits.
 */
#include "core/math/ZKUBitArray.h"

#include "core/memory/ZKMemory.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr eAllocBucket kAllocBucketBits = static_cast<eAllocBucket>(65);
}

ZKUBitArray::ZKUBitArray(ZKUBitArray const& other)
{
    *this = other;
}

ZKUBitArray& ZKUBitArray::operator=(ZKUBitArray const& other)
{
    if (this != &other && setNumber(other.getNumBits()))
    {
        // Resizing keeps old bits, so they must go first: assigning an empty array to a filled one
        // leaves one byte and copies nothing over it.
        clearAll();
        std::memcpy(mpBytes, other.mpBytes, std::min(mByteCount, other.mByteCount));
    }
    return *this;
}

ZKUBitArray::~ZKUBitArray()
{
    zkDeallocateMemory(mpBytes);
}

bool ZKUBitArray::setNumber(unsigned int bits)
{
    unsigned int const needed = (bits + 7) / 8;
    if (needed == mByteCount)
    {
        return true;
    }
    // Doubling from 1 gives the power of two: bit 20 asks for 21 bits, which need 3 bytes and get
    // 4.
    unsigned int count = 1;
    while (count < needed)
    {
        count *= 2;
    }
    auto* const bytes = static_cast<unsigned char*>(zkAllocateMemory(count, kAllocBucketBits));
    if (bytes == nullptr)
    {
        return false;
    }
    // Bytes beyond the copied part must read as clear bits.
    std::memset(bytes, 0, count);
    if (mpBytes != nullptr)
    {
        std::memcpy(bytes, mpBytes, std::min(count, mByteCount));
    }
    // The old buffer is released only after the new one is filled, so a failed allocation loses
    // nothing.
    zkDeallocateMemory(mpBytes);
    mpBytes = bytes;
    mByteCount = count;
    return true;
}

bool ZKUBitArray::setBit(unsigned int n)
{
    if (n >= getNumBits() && !setNumber(n + 1))
    {
        return false;
    }
    mpBytes[n / 8] |= static_cast<unsigned char>(1u << (n % 8));
    return true;
}

void ZKUBitArray::clearBit(unsigned int n)
{
    if (n < getNumBits())
    {
        mpBytes[n / 8] &= static_cast<unsigned char>(~(1u << (n % 8)));
    }
}

bool ZKUBitArray::isBitSet(unsigned int n) const
{
    return n < getNumBits() && (mpBytes[n / 8] & (1u << (n % 8))) != 0;
}

void ZKUBitArray::clearAll()
{
    if (mpBytes != nullptr)
    {
        std::memset(mpBytes, 0, mByteCount);
    }
}

bool ZKUBitArray::hasBitsInRange(unsigned int from, unsigned int to) const
{
    // Clamping to the buffer ends the scan early for a large upper bound; an empty range gives
    // false.
    for (unsigned int n = from; n < std::min(to, getNumBits()); ++n)
    {
        if (isBitSet(n))
        {
            return true;
        }
    }
    return false;
}
