/*
 * Makes a texture from a compressed picture in stages: read the header, check the size, create the
 * texture, decode into it. Each stage that fails reports one message and returns null, so the
 * costly steps run only for pictures that passed the earlier ones.
 */
#include "resource/ZKATextureDecompressor.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "render/device/RALTextureInfo.h"
#include "render/material/IZKRTexture.h"
#include "render/material/IZKRTextureFactory.h"
#include "resource/IZKImageDecompressor.h"
#include "resource/ZKTextureImageProxy.h"

ZKURefCountedPtr<IZKRTexture> ZKATextureDecompressor::createTexture(IZKBufferedInput& input, int divisor)
{
    RALTextureInfo info;
    // The divisor is tested first, which keeps zero out of the divisions below and a negative
    // value out of the unsigned cast.
    if (divisor <= 0 || !mDecompressor.readImageInfo(input, info))
    {
        mErrors.report("Compressed picture without a readable header; no texture made.");
        return nullptr;
    }
    // The limit applies to the full size in the header, before any scaling by the divisor.
    if (info.width > kMaxPictureSide || info.height > kMaxPictureSide)
    {
        ZKString text;
        text.printf("Compressed picture of %u x %u is larger than %u x %u; no texture made.", info.width,
                    info.height, kMaxPictureSide, kMaxPictureSide);
        mErrors.report(text.c_str());
        return nullptr;
    }
    unsigned int const scale = static_cast<unsigned int>(divisor);
    // A 320 x 240 picture with divisor 2 gets a 160 x 120 texture; odd sides round down.
    ZKURefCountedPtr<IZKRTexture> texture =
        mTextures.create(info.width / scale, info.height / scale, 0, kRALSurfaceFormat_RGBA8, false, false);
    if (!texture)
    {
        mErrors.report("No texture could be made for a compressed picture.");
        return nullptr;
    }
    ZKTextureImageProxy image(*texture);
    if (mDecompressor.decompressImage(input, image) == 0)
    {
        mErrors.report("Compressed picture does not decode; no texture made.");
        // Leaving here drops this function's reference to the partly filled texture.
        return nullptr;
    }
    return texture;
}
