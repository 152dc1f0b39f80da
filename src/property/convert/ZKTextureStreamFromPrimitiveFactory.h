#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKByteSwizzler;
class IZKRTextureFactory;

// From the stored bytes of a texture stream: the texture they describe, made on the render
// device's texture factory, as the texture-stream loader of binary data reads it.
class ZKTextureStreamFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKTextureStreamFromPrimitiveFactory(IZKRTextureFactory const& textures, IZKByteSwizzler const& swizzler)
        : mTextures(textures), mSwizzler(swizzler)
    {
    }

    // Null for a value that holds no bytes or a stream shorter than its texels; a value holding
    // no texture for an empty stream or one the factory makes nothing of.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKRTextureFactory const& mTextures;
    IZKByteSwizzler const& mSwizzler;
};
