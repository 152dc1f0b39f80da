#pragma once
#include "core/file/IZKUFileFromMem.h"
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/memory/eAllocBucket.h"

// A file over a block of its own, allocated 32-byte aligned. Transfers past the end move what fits
// and report that count; the position stays within the block.
class ZKUFileFromMem : public IZKUFileFromMem
{
public:
    // The block is size raised to a multiple of alignment; not valid when it cannot be had.
    ZKUFileFromMem(unsigned int size, eAllocBucket bucket, unsigned int alignment);
    ~ZKUFileFromMem() override;
    ZKUFileFromMem(ZKUFileFromMem const&) = delete;
    ZKUFileFromMem& operator=(ZKUFileFromMem const&) = delete;

    bool isValid() const override { return mValid; }
    unsigned int read(void* out, unsigned int count) override;
    unsigned int write(void const* bytes, unsigned int count) override;
    // Always true: the position is held within 0 to size.
    bool seek(int offset, eSeekType type) override;
    unsigned int tell() const override { return mSize - mRemaining; }
    void close() override;
    unsigned int size() const override { return mSize; }
    unsigned char* getBuffer() override { return mpBlock; }

private:
    // Moves the cursor by up to count bytes and returns how many it passed over.
    unsigned int advance(unsigned int count);

    unsigned int mSize = 0;
    SALMemoryAllocator32BWii mAllocator;
    unsigned char* mpBlock = nullptr;
    unsigned char* mpCursor = nullptr;
    unsigned int mRemaining = 0;
    bool mValid = false;
    bool mOwnsBlock = false;
};
