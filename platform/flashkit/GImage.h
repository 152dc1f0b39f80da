#pragma once
#include "flashkit/GRefCountBase.h"

#include <cstdint>
#include <vector>

// Pixels the kit hands to the host's renderer: 32-bit colour (bytes red, green, blue, alpha),
// 24-bit colour, 8-bit alpha (a glyph atlas) or DXT blocks. The levels of an image with mip maps
// follow one another in Data, each packed (rows of its own width, blocks of 4 x 4 texels for DXT).
class GImage : public GRefCountBase
{
public:
    enum ImageFormat
    {
        Image_None = 0,
        Image_RGBA_8888 = 1,
        Image_RGB_888 = 2,
        Image_A_8 = 9,
        Image_DXT1 = 10,
        Image_DXT3 = 11,
        Image_DXT5 = 12
    };

    // Bytes per texel, 0 for block formats and formats the kit does not know.
    static int BytesPerPixel(ImageFormat format);
    static bool IsDXT(ImageFormat format) { return format >= Image_DXT1 && format <= Image_DXT5; }

    // Level 0 of width x height in the given format, packed, zeroed.
    static GImage* Create(ImageFormat format, int width, int height);

    // The data of a level with its size and pitch; null past the levels or the data.
    std::uint8_t* GetMipMapLevelData(unsigned level, int* width, int* height, int* pitch);
    std::uint8_t const* GetMipMapLevelData(unsigned level, int* width, int* height, int* pitch) const;

    ImageFormat Format = Image_None;
    int Width = 0;
    int Height = 0;
    // Bytes per row of level 0; 0 means packed.
    int Pitch = 0;
    unsigned MipMapCount = 1;
    std::vector<std::uint8_t> Data;

private:
    // Bytes of one level of that size: rows of pitch bytes, or DXT blocks.
    std::size_t LevelBytes(int width, int height, int pitch) const;
};
