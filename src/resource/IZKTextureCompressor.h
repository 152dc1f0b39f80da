#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKDataBuffer;
class IZKRTexture;

// Turns a texture into compressed bytes.
class IZKTextureCompressor
{
public:
    virtual ~IZKTextureCompressor() = default;
    // A new buffer owned by the caller; null when the texture does not compress into it.
    virtual IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture> texture, eAllocBucket bucket) = 0;
};
