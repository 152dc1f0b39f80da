#pragma once

// Texel formats of device textures. Values without a name here exist for other platforms' devices;
// the console holds only the formats that map to one of its texture formats.
enum eRALSurfaceFormat : int
{
    // 32-bit red, green, blue and alpha: what the device makes of the console's RGBA8 textures.
    kRALSurfaceFormat_RGBA8 = 0,
    kRALSurfaceFormat_XRGB8 = 1,
    kRALSurfaceFormat_RGB8 = 2,
    kRALSurfaceFormat_RGB5A3 = 4,
    kRALSurfaceFormat_A8 = 9,
    kRALSurfaceFormat_I8 = 10,
    kRALSurfaceFormat_IA8 = 11,
    // Block-compressed colour.
    kRALSurfaceFormat_DXT1 = 12,
    // Block-compressed colour with alpha: the console has no texture format for them.
    kRALSurfaceFormat_DXT3 = 13,
    kRALSurfaceFormat_DXT5 = 14,
    kRALSurfaceFormat_D24X8 = 18,
    kRALSurfaceFormat_D16 = 20,
    kRALSurfaceFormat_Count = 22,
    kRALSurfaceFormat_None = kRALSurfaceFormat_Count,
};
