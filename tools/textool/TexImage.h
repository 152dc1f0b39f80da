#pragma once
#include "console/Types.h"

#include <vector>

// An image on its way into a texture file: rows from the top, each texel one colour word of red,
// green, blue and alpha bytes in memory order (the graphics stand-in's colour words).
struct TexImage
{
    // The hardware's largest texture side.
    static constexpr u32 kMaxSide = 1024;

    u32 width = 0;
    u32 height = 0;
    std::vector<u32> texels;

    u32 at(u32 x, u32 y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};
