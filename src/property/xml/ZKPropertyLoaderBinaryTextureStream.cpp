/*
 * Rebuilds a texture from a raw stream: a 12-byte-addressed start with a mark, width and height,
 * then three bytes per texel. loadProperty checks the length and the texture factory before
 * loadTexture touches the data.
 */
#include "property/xml/ZKPropertyLoaderBinaryTextureStream.h"

#include "core/file/ZKUBigEndian.h"
#include "core/math/IZKErrorHandler.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "render/material/IZKRTexture.h"
#include "render/material/IZKRTextureFactory.h"
#include "resource/IZKByteSwizzler.h"

ZKPropertyValue* ZKPropertyLoaderBinaryTextureStream::loadProperty(void const* data, unsigned long size,
                                                                   eAllocBucket bucket)
{
    if (size > 0 && !isComplete(static_cast<unsigned char const*>(data), size))
    {
        return nullptr;
    }
    // Fetched on each call, because the factory may not exist yet when this loader is made. An
    // empty stream does not need it.
    IZKRTextureFactory const* const factory = mFactory.get();
    if (size > 0 && factory == nullptr)
    {
        mErrors.report("A texture stream was read before the render device exists; it is left out.");
        return nullptr;
    }
    // From here on a value is returned even if it holds no texture, as for an empty stream or a
    // wrong mark. A null return is kept for incomplete data or a missing factory.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, factory != nullptr ? loadTexture(*factory, data, size) : nullptr);
}

ZKURefCountedPtr<IZKRTexture>
ZKPropertyLoaderBinaryTextureStream::loadTexture(IZKRTextureFactory const& factory, void const* data,
                                                 unsigned long size) const
{
    // An empty stream is no texture; a non-empty one was checked complete by the caller.
    auto const* const bytes = static_cast<unsigned char const*>(data);
    if (size == 0)
    {
        return nullptr;
    }
    // Numbers are read as big-endian and then passed through the swizzler, here and in isComplete,
    // so both see the same dimensions.
    if (mSwizzler.swizzle(static_cast<unsigned short>(ZKUBigEndian::read16(bytes))) != kMagic)
    {
        return nullptr;
    }
    unsigned int const width = mSwizzler.swizzle(ZKUBigEndian::read32(bytes + 4));
    unsigned int const height = mSwizzler.swizzle(ZKUBigEndian::read32(bytes + 8));
    ZKURefCountedPtr<IZKRTexture> const texture =
        factory.create(width, height, 0, kRALSurfaceFormat_RGBA8, true, false);
    if (!texture)
    {
        return nullptr;
    }
    unsigned int pitch = 0;
    unsigned char* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    if (texels != nullptr)
    {
        // lock sets pitch, so it must come before the copy, and unlock belongs to a lock that
        // succeeded.
        texture->copyTexelsFromBitmap(texels, bytes + kHeaderSize, pitch);
        texture->unlock();
    }
    return texture;
}

bool ZKPropertyLoaderBinaryTextureStream::isComplete(unsigned char const* bytes, unsigned long size) const
{
    if (size < kHeaderSize)
    {
        return false;
    }
    // Both factors fit 32 bits, so their product cannot wrap in 64.
    unsigned long long const texels =
        static_cast<unsigned long long>(mSwizzler.swizzle(ZKUBigEndian::read32(bytes + 4))) *
        mSwizzler.swizzle(ZKUBigEndian::read32(bytes + 8));
    // Dividing the size avoids multiplying the texel count by 3, which could wrap. A 2 by 2
    // texture has 4 texels: 12 bytes after the header give 4 and pass, 11 give 3 and fail.
    return texels <= (size - kHeaderSize) / 3;
}
