#pragma once

#include "render/device/eRALSurfaceFormat.h"

// Kit images into the console's texture layouts.
class ZKGFxTextureUtils
{
public:
    // The engine surface format of a kit image format, and its bytes per pixel (0 for formats the
    // engine does not take, whose surface format is kRALSurfaceFormat_None).
    static eRALSurfaceFormat convertGFxFormatToRALSurfaceFormat(int format, int* bytesPerPixel);
    // A linear image into the tiled layout: 4 bytes in 4x4 tiles of alpha-red then green-blue pairs,
    // 2 bytes in 4x4 tiles of the byte and 255, 1 byte in 8x4 tiles. Texels outside the image leave
    // their tile bytes alone. False for other pixel sizes.
    static bool LoadTextureTile(unsigned char* dst, unsigned char const* src, int width, int height,
                                int bytesPerPixel, int srcPitch);
};
