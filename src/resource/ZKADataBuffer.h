#pragma once
#include "core/memory/eAllocBucket.h"
#include "resource/IZKDataBuffer.h"

// Bytes of a fixed size from one allocation bucket; the contents start uninitialised. When the
// bucket's heaps are exhausted the buffer holds nothing: size 0 and null data.
class ZKADataBuffer : public IZKDataBuffer
{
public:
    ZKADataBuffer(unsigned int size, eAllocBucket bucket);
    ~ZKADataBuffer() override;
    ZKADataBuffer(ZKADataBuffer const&) = delete;
    ZKADataBuffer& operator=(ZKADataBuffer const&) = delete;

    unsigned int getSize() const override { return mSize; }
    unsigned char const* getData() const override { return mpData; }
    unsigned char* getData() override { return mpData; }

private:
    unsigned char* mpData;
    unsigned int mSize;
};
