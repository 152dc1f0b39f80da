#pragma once
#include "flashkit/GRefCountBase.h"

#include <cstdint>
#include <vector>

// Image bytes the kit hands to the host's image creator: a movie bitmap's texture file as read
// (the host decodes it), RGBA pixels, or 8-bit alpha (a glyph atlas).
class GImage : public GRefCountBase
{
public:
    enum ImageFormat
    {
        Image_None,
        Image_RGBA_8888,
        Image_TextureFile,
        Image_A_8
    };

    ImageFormat Format = Image_None;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Data;
};
