#pragma once
#include "core/math/ZKPointerHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/xml/IZKPropertyLoaderBinary.h"

class IZKByteSwizzler;
class IZKErrorHandler;
class IZKRTexture;
class IZKRTextureFactory;

// A small texture from its texture stream: magic 0xABFD, version, width and height, then 3 bytes
// (red, green, blue) per texel, row by row. The value holds the new texture, or none for an empty
// stream, another magic or a texture the factory does not make. The render device's texture
// factory is read through its handle at each load: loaders are registered before the device exists.
class ZKPropertyLoaderBinaryTextureStream : public IZKPropertyLoaderBinary
{
public:
    static constexpr unsigned int kMagic = 0xABFD;
    static constexpr unsigned long kHeaderSize = 12;

    ZKPropertyLoaderBinaryTextureStream(ZKPointerHandle<IZKRTextureFactory> const& factory,
                                        IZKByteSwizzler const& swizzler, IZKErrorHandler& errors)
        : mFactory(factory), mSwizzler(swizzler), mErrors(errors)
    {
    }

    // Null when the stream is shorter than its header or than its texels, and, reported, for a
    // stream read while the handle is empty.
    ZKPropertyValue* loadProperty(void const* data, unsigned long size, eAllocBucket bucket) override;
    // The texture, or null for no texture or a stream shorter than it says.
    ZKURefCountedPtr<IZKRTexture> loadTexture(IZKRTextureFactory const& factory, void const* data,
                                              unsigned long size) const;

private:
    // Whether a non-empty stream holds its header and every texel it declares.
    bool isComplete(unsigned char const* bytes, unsigned long size) const;

    ZKPointerHandle<IZKRTextureFactory> const& mFactory;
    IZKByteSwizzler const& mSwizzler;
    IZKErrorHandler& mErrors;
};
