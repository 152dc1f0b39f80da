#pragma once
#include "core/math/ZKURefCounted.h"

class ISALMemoryAllocator;

// The bytes of a texture, shared by the textures over them and freed with the last reference.
class RALTextureSourceInfo : public ZKURefCounted
{
public:
    // size bytes from allocator; getTextureSource() is null when none were left.
    RALTextureSourceInfo(ISALMemoryAllocator& allocator, unsigned long size);
    ~RALTextureSourceInfo();
    RALTextureSourceInfo(RALTextureSourceInfo const&) = delete;
    RALTextureSourceInfo& operator=(RALTextureSourceInfo const&) = delete;

    unsigned char* getTextureSource() const { return mpBytes; }
    unsigned long getSize() const { return mSize; }

private:
    ISALMemoryAllocator& mAllocator;
    unsigned char* mpBytes;
    unsigned long mSize;
};
