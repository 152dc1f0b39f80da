#include "ui/ZKGFxTexture.h"

#include "core/file/ZKUResourceName.h"
#include "flashkit/GImage.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/eRALCubemapFace.h"
#include "ui/ZKGFxTextureUtils.h"

#include "console/OS.h"

namespace
{
bool zkGFxTexturePowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}
} // namespace

bool ZKGFxTexture::InitTexture(GImage* image)
{
    mTexture = ZKURefCountedPtr<ZKRTexture>();
    mReportedWidth = 0;
    mReportedHeight = 0;
    if (image == nullptr || image->Data.empty())
    {
        return true;
    }
    int bytesPerPixel = 0;
    eRALSurfaceFormat const format =
        ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(image->Format, &bytesPerPixel);
    bool const fits = static_cast<long>(image->Data.size()) >= 1L * image->Width * image->Height * bytesPerPixel;
    if (format == kRALSurfaceFormat_None || !fits || !zkGFxTexturePowerOfTwo(image->Width) ||
        !zkGFxTexturePowerOfTwo(image->Height))
    {
        OSReport("A movie image of %d x %d in kit format %d cannot be made a texture.\n", image->Width,
                 image->Height, static_cast<int>(image->Format));
        return false;
    }
    RALTextureInfo info;
    info.width = static_cast<unsigned int>(image->Width);
    info.height = static_cast<unsigned int>(image->Height);
    info.mipCount = 1;
    info.surfaceFormat = format;
    info.flags[1] = 1;
    ZKURefCountedPtr<ZKRTexture> const texture(new ZKRTexture(ZKUResourceName(kZKGFxToken), info));
    unsigned int pitch = 0;
    unsigned char* const texels =
        texture->createRALTexture(mDevice) ? texture->lock(pitch, 0, kRALCubemapFace_None) : nullptr;
    if (texels == nullptr)
    {
        OSReport("A movie image of %d x %d has no device texture; it is not drawn.\n", image->Width, image->Height);
        return false;
    }
    ZKGFxTextureUtils::LoadTextureTile(texels, image->Data.data(), image->Width, image->Height, bytesPerPixel,
                                       image->Width * bytesPerPixel);
    texture->unlock();
    mTexture = texture;
    mReportedWidth = image->Width;
    mReportedHeight = image->Height;
    return true;
}
