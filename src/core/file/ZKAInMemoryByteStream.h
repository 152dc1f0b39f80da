#pragma once
#include "core/file/IZKUFileFromMem.h"

// A stream over a block that belongs to the caller, as save data is read and written. Transfers
// stop at the end of the block and report the count moved, so a damaged save cannot reach past it.
class ZKAInMemoryByteStream : public IZKUFileFromMem
{
public:
    ZKAInMemoryByteStream(unsigned char* block, unsigned int size) : mpBlock(block), mSize(size) {}

    bool isValid() const override { return true; }
    unsigned int read(void* out, unsigned int count) override;
    unsigned int write(void const* bytes, unsigned int count) override;
    // From the end (type 2) a positive offset counts back. The position is set even outside the
    // block, where transfers move nothing; true only for a position inside it.
    bool seek(int offset, eSeekType type) override;
    unsigned int tell() const override { return static_cast<unsigned int>(mPosition); }
    void close() override {}
    unsigned int size() const override { return mSize; }
    unsigned char* getBuffer() override { return mpBlock; }

private:
    // Bytes from the position to the end of the block, at most count.
    unsigned int available(unsigned int count) const;

    unsigned char* mpBlock;
    long long mPosition = 0;
    unsigned int mSize;
};
