#pragma once
// Texel layouts of the graphics hardware: every format is stored in tiles (row-major tiles, texels
// row-major within a tile), big-endian, each tile 32 bytes (64 for RGBA8 and Z24X8, whose tiles
// hold the A and R bytes of 16 texels first and their G and B bytes after). Colours on the host
// side are words of R, G, B, A bytes in memory order.
#include "console/Types.h"

struct GXTexelLayout
{
    u32 tileWidth;
    u32 tileHeight;
    u32 tileBytes;
};

// False for formats the stand-in cannot hold.
bool gxTexelLayout(u32 format, GXTexelLayout& layout);
// Bytes of one level; 0 for an unknown format.
u64 gxTexelBytes(u32 format, u32 width, u32 height);
// Decodes a level into width x height colour words.
void gxDecodeTexels(u32 format, u8 const* texels, u32 width, u32 height, u32* colors);
// Encodes width x height colour words (and 24-bit depths for the depth formats) into a level.
void gxEncodeTexels(u32 format, u32 const* colors, u32 const* depths, u32 width, u32 height, u8* texels);

// A channel of the given bits widened to 8 bits.
inline u32 gxExpandBits(u32 value, u32 bits)
{
    u32 const highest = (1u << bits) - 1;
    return (value * 255 + highest / 2) / highest;
}

inline u32 gxPackColor(u32 r, u32 g, u32 b, u32 a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}
