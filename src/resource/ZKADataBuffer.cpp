/*
 * Takes its bytes from the given bucket on construction and gives them back on destruction.
 */
#include "resource/ZKADataBuffer.h"

#include "core/memory/ZKMemory.h"

// mSize is derived from mpData, which must therefore stay declared before it.
ZKADataBuffer::ZKADataBuffer(unsigned int size, eAllocBucket bucket)
    : mpData(static_cast<unsigned char*>(zkAllocateMemory(size, bucket))), mSize(mpData != nullptr ? size : 0)
{
}

ZKADataBuffer::~ZKADataBuffer()
{
    zkDeallocateMemory(mpData);
}
