/*
 * Writes a texture as a small header followed by three bytes per pixel, row by row. The property
 * methods unwrap the texture and pass it on to the texture methods. The buffer must have the size
 * that calculateSizeOnDisk gives for the same texture.
 */
#include "property/xml/ZKPropertySaverBinaryTextureStream.h"

#include "core/file/ZKUBigEndian.h"
#include "core/math/ZKUColor.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyLoaderBinaryTextureStream.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKByteSwizzler.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr unsigned short kVersion = 1;

// A channel from 0 to 1 as a byte, truncated.
unsigned char toByte(float channel)
{
    // 0.5 gives 127.5 and is stored as 127; 1.2 is clamped and gives 255. Without the clamp, a
    // value outside the byte range would make the conversion undefined.
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}
} // namespace

void ZKPropertySaverBinaryTextureStream::saveProperty(ZKPropertyValue const& value, unsigned char* buffer)
{
    saveTexture(value.get<ZKURefCountedPtr<IZKRTexture>>(), buffer);
}

unsigned long ZKPropertySaverBinaryTextureStream::calculatePropertySizeOnDisk(ZKPropertyValue const& value)
{
    return calculateSizeOnDisk(value.get<ZKURefCountedPtr<IZKRTexture>>());
}

void ZKPropertySaverBinaryTextureStream::saveTexture(ZKURefCountedPtr<IZKRTexture> const& texture,
                                                     unsigned char* buffer) const
{
    // Shares the size method's test, so a texture that was given no bytes gets none written.
    if (calculateSizeOnDisk(texture) == 0)
    {
        return;
    }
    // Header layout: magic at 0, version at 2, width at 4, height at 8. Each number passes through
    // the swizzler before it is written big-endian.
    RALTextureInfo const& info = texture->getRalInfo();
    ZKUBigEndian::write16(
        buffer, mSwizzler.swizzle(static_cast<unsigned short>(ZKPropertyLoaderBinaryTextureStream::kMagic)));
    ZKUBigEndian::write16(buffer + 2, mSwizzler.swizzle(kVersion));
    ZKUBigEndian::write32(buffer + 4, mSwizzler.swizzle(info.width));
    ZKUBigEndian::write32(buffer + 8, mSwizzler.swizzle(info.height));
    unsigned int pitch = 0;
    unsigned char const* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    unsigned char* out = buffer + ZKPropertyLoaderBinaryTextureStream::kHeaderSize;
    // The size was already promised, so the pixels are filled in; nothing was locked, hence no
    // unlock.
    if (texels == nullptr)
    {
        // Black rather than whatever the buffer held.
        std::memset(out, 0, static_cast<std::size_t>(info.width) * info.height * 3);
        return;
    }
    for (unsigned int y = 0; y < info.height; ++y)
    {
        for (unsigned int x = 0; x < info.width; ++x)
        {
            ZKUColor colour;
            texture->getColorValueForPixel(texels, pitch, x, y, colour);
            out[0] = toByte(colour.r);
            out[1] = toByte(colour.g);
            out[2] = toByte(colour.b);
            // Red, green and blue are stored; alpha is dropped.
            out += 3;
        }
    }
    texture->unlock();
}

unsigned long
ZKPropertySaverBinaryTextureStream::calculateSizeOnDisk(ZKURefCountedPtr<IZKRTexture> const& texture) const
{
    // The null test has to come first, as the format is read through the pointer.
    if (!texture || texture->getRalInfo().surfaceFormat != kRALSurfaceFormat_RGBA8)
    {
        return 0;
    }
    RALTextureInfo const& info = texture->getRalInfo();
    // A texture of 4 by 2 pixels takes 24 bytes plus the header.
    return static_cast<unsigned long>(info.width) * info.height * 3 +
           ZKPropertyLoaderBinaryTextureStream::kHeaderSize;
}
