#pragma once

// Texel formats of device textures.
enum eRALSurfaceFormat : int
{
    // 32-bit red, green, blue and alpha: what the device makes of the console's RGBA8 textures.
    kRALSurfaceFormat_RGBA8 = 0,
};
