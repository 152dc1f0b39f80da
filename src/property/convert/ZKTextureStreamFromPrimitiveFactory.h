#pragma once
#include "core/math/ZKPointerHandle.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKByteSwizzler;
class IZKErrorHandler;
class IZKRTextureFactory;

// From the stored bytes of a texture stream: the texture they describe, made on the render
// device's texture factory, as the texture-stream loader of binary data reads it. The factory is
// read through its handle at each conversion: the tables are built before the render device.
class ZKTextureStreamFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKTextureStreamFromPrimitiveFactory(ZKPointerHandle<IZKRTextureFactory> const& textures,
                                        IZKByteSwizzler const& swizzler, IZKErrorHandler& errors)
        : mTextures(textures), mSwizzler(swizzler), mErrors(errors)
    {
    }

    // Null for a value that holds no bytes or a stream shorter than its texels, and, reported, while
    // the handle is empty; a value holding no texture for an empty stream or one the factory makes
    // nothing of.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    ZKPointerHandle<IZKRTextureFactory> const& mTextures;
    IZKByteSwizzler const& mSwizzler;
    IZKErrorHandler& mErrors;
};
