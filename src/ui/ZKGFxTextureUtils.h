#pragma once

#include "render/device/eRALSurfaceFormat.h"

// Kit images into the console's texture layouts.
class ZKGFxTextureUtils
{
public:
    // The engine surface format of a kit image format and its bytes per pixel: 32-bit and 24-bit
    // colour give RGBA8, 8-bit alpha A8 (one byte), DXT1 the compressed format (one byte); DXT3
    // and DXT5 give their own formats, which the device cannot make; other formats none (0 bytes).
    static eRALSurfaceFormat convertGFxFormatToRALSurfaceFormat(int format, int* bytesPerPixel);
    // Resizes an image of 1, 3 or 4 bytes per pixel by bilinear sampling; nothing for other sizes.
    static void SoftwareResample(unsigned char* dst, int dstWidth, int dstHeight, int dstPitch,
                                 unsigned char const* src, int srcWidth, int srcHeight, int srcPitch,
                                 int bytesPerPixel);
    // Halves a packed image in place to max(1, w / 2) x max(1, h / 2): 2 x 2 blocks averaged when
    // both sides halve exactly, else pairs of consecutive texels. 1 and 3 bytes per pixel as such,
    // every other size as 4.
    static void MakeNextMiplevel(int* width, int* height, unsigned char* data, int bytesPerPixel);
    // A linear image into the tiled layout: 4 bytes in 4x4 tiles of alpha-red then green-blue pairs,
    // 2 bytes in 4x4 tiles of the byte and 255, 1 byte in 8x4 tiles. Texels outside the image leave
    // their tile bytes alone. False for other pixel sizes.
    static bool LoadTextureTile(unsigned char* dst, unsigned char const* src, int width, int height,
                                int bytesPerPixel, int srcPitch);
    // DXT1 blocks (row after row) into the console's compressed layout.
    static void LoadTextureDxt(unsigned char* dst, unsigned char const* src, int width, int height);
};
