/*
 * Serves reads, writes and seeks from one allocated block. The cursor and the remaining count move
 * together, so that mSize minus mRemaining is the position; read and write both go through
 * advance, which does the clamping.
 */
#include "core/file/ZKUFileFromMem.h"

#include <algorithm>
#include <cstring>

ZKUFileFromMem::ZKUFileFromMem(unsigned int size, eAllocBucket bucket, unsigned int alignment)
{
    unsigned long const step = alignment == 0 ? 1 : alignment;
    // Rounds up to whole steps: size 100 with alignment 32 gives 131 / 32 * 32 = 128. mSize stays
    // 100, so the padding is out of reach of read and write.
    unsigned long const blockSize = (size + step - 1) / step * step;
    mpBlock = static_cast<unsigned char*>(mAllocator.allocate(blockSize, bucket));
    mValid = mpBlock != nullptr;
    mOwnsBlock = mValid;
    mSize = mValid ? size : 0;
    mpCursor = mpBlock;
    mRemaining = mSize;
}

ZKUFileFromMem::~ZKUFileFromMem()
{
    close();
}

unsigned int ZKUFileFromMem::advance(unsigned int count)
{
    unsigned int const moved = std::min(count, mRemaining);
    mpCursor += moved;
    mRemaining -= moved;
    return moved;
}

unsigned int ZKUFileFromMem::read(void* out, unsigned int count)
{
    // Taken before advance moves the cursor past the bytes.
    unsigned char const* from = mpCursor;
    unsigned int const moved = advance(count);
    if (moved != 0)
    {
        std::memcpy(out, from, moved);
    }
    return moved;
}

unsigned int ZKUFileFromMem::write(void const* bytes, unsigned int count)
{
    unsigned char* to = mpCursor;
    unsigned int const moved = advance(count);
    if (moved != 0)
    {
        std::memcpy(to, bytes, moved);
    }
    return moved;
}

bool ZKUFileFromMem::seek(int offset, eSeekType type)
{
    long long base = 0;
    if (type == kSeekCurrent)
    {
        base = tell();
    }
    else if (type == kSeekEnd)
    {
        base = mSize;
    }
    // With size 100, kSeekEnd and -120 give -20, held to 0.
    long long const position = std::clamp<long long>(base + offset, 0, mSize);
    mpCursor = mpBlock + position;
    mRemaining = mSize - static_cast<unsigned int>(position);
    return true;
}

void ZKUFileFromMem::close()
{
    mSize = 0;
    mRemaining = 0;
    mValid = false;
    if (mOwnsBlock)
    {
        mAllocator.deallocate(mpBlock);
    }
    mpBlock = nullptr;
    mpCursor = nullptr;
    mOwnsBlock = false;
}
