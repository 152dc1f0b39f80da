#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/xml/IZKPropertySaverBinary.h"

class IZKByteSwizzler;
class IZKRTexture;

// A texture of the device's 32-bit RGBA format as its texture stream (see
// ZKPropertyLoaderBinaryTextureStream); other textures, and no texture, give no bytes.
class ZKPropertySaverBinaryTextureStream : public IZKPropertySaverBinary
{
public:
    explicit ZKPropertySaverBinaryTextureStream(IZKByteSwizzler const& swizzler) : mSwizzler(swizzler) {}

    void saveProperty(ZKPropertyValue const& value, unsigned char* buffer) override;
    unsigned long calculatePropertySizeOnDisk(ZKPropertyValue const& value) override;
    void saveTexture(ZKURefCountedPtr<IZKRTexture> const& texture, unsigned char* buffer) const;
    unsigned long calculateSizeOnDisk(ZKURefCountedPtr<IZKRTexture> const& texture) const;

private:
    IZKByteSwizzler const& mSwizzler;
};
