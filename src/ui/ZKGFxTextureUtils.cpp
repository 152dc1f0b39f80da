#include "ui/ZKGFxTextureUtils.h"

#include "flashkit/GImage.h"

eRALSurfaceFormat ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(int format, int* bytesPerPixel)
{
    int bytes = 0;
    eRALSurfaceFormat surface = kRALSurfaceFormat_None;
    switch (format)
    {
    case GImage::Image_RGBA_8888:
        bytes = 4;
        surface = kRALSurfaceFormat_RGBA8;
        break;
    case GImage::Image_A_8:
        bytes = 1;
        surface = kRALSurfaceFormat_A8;
        break;
    default:
        break;
    }
    if (bytesPerPixel != nullptr)
    {
        *bytesPerPixel = bytes;
    }
    return surface;
}

bool ZKGFxTextureUtils::LoadTextureTile(unsigned char* dst, unsigned char const* src, int width, int height,
                                        int bytesPerPixel, int srcPitch)
{
    int const tileWidth = bytesPerPixel == 1 ? 8 : 4;
    int const tileBytes = bytesPerPixel == 4 ? 64 : 32;
    if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4)
    {
        return false;
    }
    int const tilesAcross = (width + tileWidth - 1) / tileWidth;
    for (int y = 0; y < height; ++y)
    {
        unsigned char const* row = src + static_cast<long>(y) * srcPitch;
        for (int x = 0; x < width; ++x)
        {
            unsigned char* const tile = dst + static_cast<long>((y / 4) * tilesAcross + x / tileWidth) * tileBytes;
            int const texel = (y % 4) * tileWidth + x % tileWidth;
            unsigned char const* const p = row + static_cast<long>(x) * bytesPerPixel;
            switch (bytesPerPixel)
            {
            case 1:
                tile[texel] = p[0];
                break;
            case 2:
                tile[2 * texel] = p[0];
                tile[2 * texel + 1] = 255;
                break;
            default:
                tile[2 * texel] = p[3];
                tile[2 * texel + 1] = p[0];
                tile[32 + 2 * texel] = p[1];
                tile[33 + 2 * texel] = p[2];
                break;
            }
        }
    }
    return true;
}
