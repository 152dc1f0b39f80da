/*
 * Moves bytes between the caller's buffers and a fixed block, with available() limiting both read
 * and write before anything is copied.
 */
#include "core/file/ZKAInMemoryByteStream.h"

#include <algorithm>
#include <cstring>

unsigned int ZKAInMemoryByteStream::available(unsigned int count) const
{
    // This test must precede the subtraction, which would wrap for a position past the end. With
    // size 100 and position 90, a request for 20 gives 10.
    if (mPosition < 0 || mPosition >= mSize)
    {
        return 0;
    }
    return std::min(count, mSize - static_cast<unsigned int>(mPosition));
}

unsigned int ZKAInMemoryByteStream::read(void* out, unsigned int count)
{
    unsigned int const moved = available(count);
    if (moved != 0)
    {
        std::memcpy(out, mpBlock + mPosition, moved);
        mPosition += moved;
    }
    return moved;
}

unsigned int ZKAInMemoryByteStream::write(void const* bytes, unsigned int count)
{
    unsigned int const moved = available(count);
    if (moved != 0)
    {
        std::memcpy(mpBlock + mPosition, bytes, moved);
        mPosition += moved;
    }
    return moved;
}

bool ZKAInMemoryByteStream::seek(int offset, eSeekType type)
{
    if (type == kSeekStart)
    {
        mPosition = offset;
    }
    else if (type == kSeekCurrent)
    {
        mPosition += offset;
    }
    else
    {
        // With size 100, offset 10 gives position 90; offset 0 gives 100, which is set but answers
        // false.
        mPosition = static_cast<long long>(mSize) - offset;
    }
    return mPosition >= 0 && mPosition < mSize;
}
