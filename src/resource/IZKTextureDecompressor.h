#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKBufferedInput;
class IZKRTexture;

// Turns compressed bytes back into a texture.
class IZKTextureDecompressor
{
public:
    virtual ~IZKTextureDecompressor() = default;
    // A new texture of the stored size divided by divisor; null when the bytes do not decode.
    virtual ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput& input, int divisor) = 0;
};
