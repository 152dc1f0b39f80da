#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/eAllocBucket.h"

// A shared block of raw bytes kept in a property (binary data inside XML files): a private copy of
// the bytes made at construction.
class ZKRawPropertyValue : public ZKURefCounted
{
public:
    // Copies length bytes into memory of the bucket; when none can be had the block is empty
    // (no data, length 0).
    ZKRawPropertyValue(unsigned char const* bytes, unsigned long length, eAllocBucket bucket);
    ~ZKRawPropertyValue();
    ZKRawPropertyValue(ZKRawPropertyValue const&) = delete;
    ZKRawPropertyValue& operator=(ZKRawPropertyValue const&) = delete;

    unsigned char const* getData() const { return mpData; }
    unsigned long getLength() const { return mLength; }

private:
    unsigned char* mpData;
    unsigned long mLength;
};
