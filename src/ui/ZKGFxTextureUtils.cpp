/*
 * Converts pixels in plain memory, with no state kept between calls. The format mapping comes
 * first, as its bytes per pixel steer the other steps. Resampling and halving work on linear rows,
 * so they have to run before tiling, which rearranges the bytes into the device's order. Callers
 * own all buffers and must size them for the whole result, which for tiled output means whole
 * tiles.
 */
#include "ui/ZKGFxTextureUtils.h"

#include "flashkit/GImage.h"
#include "render/device/RALTextureCopierCMPR.h"

#include <algorithm>

eRALSurfaceFormat ZKGFxTextureUtils::convertGFxFormatToRALSurfaceFormat(int format, int* bytesPerPixel)
{
    // One byte is the default that 8-bit alpha and the compressed formats share; for the latter it
    // is no true pixel size, since their data comes in blocks.
    int bytes = 1;
    eRALSurfaceFormat surface = kRALSurfaceFormat_None;
    switch (format)
    {
    case GImage::Image_RGBA_8888:
        bytes = 4;
        surface = kRALSurfaceFormat_RGBA8;
        break;
    case GImage::Image_RGB_888:
        // The size describes the source pixel, not the surface: the caller has to widen the three
        // bytes to four before tiling as RGBA8.
        bytes = 3;
        surface = kRALSurfaceFormat_RGBA8;
        break;
    case GImage::Image_A_8:
        surface = kRALSurfaceFormat_A8;
        break;
    case GImage::Image_DXT1:
        surface = kRALSurfaceFormat_DXT1;
        break;
    case GImage::Image_DXT3:
        surface = kRALSurfaceFormat_DXT3;
        break;
    case GImage::Image_DXT5:
        surface = kRALSurfaceFormat_DXT5;
        break;
    default:
        bytes = 0;
        break;
    }
    if (bytesPerPixel != nullptr)
    {
        *bytesPerPixel = bytes;
    }
    return surface;
}

void ZKGFxTextureUtils::SoftwareResample(unsigned char* dst, int dstWidth, int dstHeight, int dstPitch,
                                         unsigned char const* src, int srcWidth, int srcHeight, int srcPitch,
                                         int bytesPerPixel)
{
    if ((bytesPerPixel != 1 && bytesPerPixel != 3 && bytesPerPixel != 4) || dstWidth <= 0 || dstHeight <= 0 ||
        srcWidth <= 0 || srcHeight <= 0)
    {
        return;
    }
    // Texel centres of the destination mapped onto the source, neighbours clamped to its edge.
    float const stepX = static_cast<float>(srcWidth) / static_cast<float>(dstWidth);
    float const stepY = static_cast<float>(srcHeight) / static_cast<float>(dstHeight);
    for (int y = 0; y < dstHeight; ++y)
    {
        // The half-texel shift lines up pixel centres. It can fall below 0 at the first rows when
        // enlarging, hence the clamp, which also keeps the weight from going negative.
        float const fy = std::max((static_cast<float>(y) + 0.5f) * stepY - 0.5f, 0.0f);
        int const y0 = std::min(static_cast<int>(fy), srcHeight - 1);
        int const y1 = std::min(y0 + 1, srcHeight - 1);
        float const wy = fy - static_cast<float>(y0);
        for (int x = 0; x < dstWidth; ++x)
        {
            // Example of 3 texels widened to 4, step 0.75: x = 1 gives 0.625, a blend of texels 0
            // and 1 with weight 0.625; x = 3 gives 2.125, where both neighbours clamp to texel 2
            // and the weight has no effect.
            float const fx = std::max((static_cast<float>(x) + 0.5f) * stepX - 0.5f, 0.0f);
            int const x0 = std::min(static_cast<int>(fx), srcWidth - 1);
            int const x1 = std::min(x0 + 1, srcWidth - 1);
            float const wx = fx - static_cast<float>(x0);
            unsigned char const* const a = src + y0 * srcPitch + x0 * bytesPerPixel;
            unsigned char const* const b = src + y0 * srcPitch + x1 * bytesPerPixel;
            unsigned char const* const c = src + y1 * srcPitch + x0 * bytesPerPixel;
            unsigned char const* const d = src + y1 * srcPitch + x1 * bytesPerPixel;
            unsigned char* const out = dst + y * dstPitch + x * bytesPerPixel;
            for (int k = 0; k < bytesPerPixel; ++k)
            {
                float const top = static_cast<float>(a[k]) + wx * static_cast<float>(b[k] - a[k]);
                float const bottom = static_cast<float>(c[k]) + wx * static_cast<float>(d[k] - c[k]);
                // Adding 0.5 rounds to nearest. A blend of bytes stays within 0 to 255, so the
                // cast cannot overflow.
                out[k] = static_cast<unsigned char>(top + wy * (bottom - top) + 0.5f);
            }
        }
    }
}

void ZKGFxTextureUtils::MakeNextMiplevel(int* width, int* height, unsigned char* data, int bytesPerPixel)
{
    int const bytes = bytesPerPixel == 1 || bytesPerPixel == 3 ? bytesPerPixel : 4;
    int const w = *width;
    int const h = *height;
    int const nw = std::max(1, w / 2);
    int const nh = std::max(1, h / 2);
    if (w == nw * 2 && h == nh * 2)
    {
        for (int y = 0; y < nh; ++y)
        {
            for (int x = 0; x < nw; ++x)
            {
                // Working in place is possible because the write position never passes the texels
                // still to be read: in a 4 x 4 image the block at x = 1, y = 1 reads texels 10,
                // 11, 14 and 15 and writes texel 3.
                unsigned char const* const top = data + (2 * y * w + 2 * x) * bytes;
                unsigned char const* const bottom = top + w * bytes;
                unsigned char* const out = data + (y * nw + x) * bytes;
                for (int k = 0; k < bytes; ++k)
                {
                    // The sum is formed as int, so four bytes cannot overflow; the shift rounds
                    // down, and 1, 2, 2, 2 gives 1.
                    out[k] = static_cast<unsigned char>((top[k] + top[bytes + k] + bottom[k] + bottom[bytes + k]) >> 2);
                }
            }
        }
    }
    else
    {
        // One side is already 1: consecutive pairs of the packed texels make the next level.
        for (int i = 0; i < nw * nh; ++i)
        {
            // A 4 x 1 row becomes 2 x 1 from texels 0, 1 and 2, 3. A column one texel wide works
            // the same way, because its packed texels also follow each other.
            unsigned char const* const in = data + 2 * i * bytes;
            unsigned char* const out = data + i * bytes;
            for (int k = 0; k < bytes; ++k)
            {
                out[k] = static_cast<unsigned char>((in[k] + in[bytes + k]) >> 1);
            }
        }
    }
    *width = nw;
    *height = nh;
}

bool ZKGFxTextureUtils::LoadTextureTile(unsigned char* dst, unsigned char const* src, int width, int height,
                                        int bytesPerPixel, int srcPitch)
{
    int const tileWidth = bytesPerPixel == 1 ? 8 : 4;
    // Four-byte pixels need two 32-byte halves per tile; the smaller sizes fit in one.
    int const tileBytes = bytesPerPixel == 4 ? 64 : 32;
    // Refused before the first write, so the destination stays untouched.
    if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4)
    {
        return false;
    }
    // Rounded up, so that a partly covered tile still takes its full place in the row: 10 one-byte
    // texels need 2 tiles.
    int const tilesAcross = (width + tileWidth - 1) / tileWidth;
    for (int y = 0; y < height; ++y)
    {
        unsigned char const* row = src + static_cast<long>(y) * srcPitch;
        for (int x = 0; x < width; ++x)
        {
            // Tiles lie row after row, and texels row after row inside each tile. For one-byte
            // pixels and a width of 16, texel (10, 5) is in tile 1 * 2 + 1 = 3, at byte 96, and is
            // number 8 + 2 = 10 there, so it goes to byte 106.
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
                // Each pixel is split across the two halves of its tile: texel 5 puts alpha and
                // red at bytes 10 and 11, green and blue at 42 and 43.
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

void ZKGFxTextureUtils::LoadTextureDxt(unsigned char* dst, unsigned char const* src, int width, int height)
{
    // Negative sides are passed as 0, since the conversion to unsigned would otherwise turn them
    // into huge sizes.
    RALTextureCopierCMPR::convertDXT1Blocks(dst, src, static_cast<unsigned int>(std::max(width, 0)),
                                            static_cast<unsigned int>(std::max(height, 0)));
}
