#include "resource/ZKATextureDecompressor.h"

#include "render/device/RALTextureInfo.h"
#include "render/material/IZKRTexture.h"
#include "render/material/IZKRTextureFactory.h"
#include "resource/IZKImageDecompressor.h"
#include "resource/ZKTextureImageProxy.h"

ZKURefCountedPtr<IZKRTexture> ZKATextureDecompressor::createTexture(IZKBufferedInput& input, int divisor)
{
    RALTextureInfo info;
    if (divisor <= 0 || !mDecompressor.readImageInfo(input, info))
    {
        return nullptr;
    }
    unsigned int const scale = static_cast<unsigned int>(divisor);
    ZKURefCountedPtr<IZKRTexture> texture =
        mTextures.create(info.width / scale, info.height / scale, 0, kRALSurfaceFormat_RGBA8, false, false);
    if (!texture)
    {
        return nullptr;
    }
    ZKTextureImageProxy image(*texture);
    if (mDecompressor.decompressImage(input, image) == 0)
    {
        return nullptr;
    }
    return texture;
}
