/*
 * Converts whole texture levels between the tiled, big-endian texel formats and rows of 32-bit
 * colour words. A table of tile shapes drives both directions: a shared walk over the tiles hands
 * each texel's place in the tile and in the picture to a small function for the format, which
 * reads or writes that one texel. Compressed blocks take their own path, and their encoder builds
 * its palette with the decoder's code so that both agree on the colours. Nothing is kept between
 * calls, and the caller provides buffers large enough for the level.
 */
#include "console/GXTexels.h"

#include "console/GXEnum.h"

#include <algorithm>

namespace
{
// Index 0 is red in the low byte and index 3 is alpha in the high byte, the order gxPackColor
// builds; the cast drops the channels above.
u8 channel(u32 color, int index)
{
    return static_cast<u8>(color >> (8 * index));
}

u32 narrow(u32 value, u32 bits)
{
    // Adding 127 rounds to the nearest step: 128 in 5 bits is (128 * 31 + 127) / 255 = 16.
    // gxExpandBits rounds as well, so a value of fewer than 8 bits that is widened and narrowed
    // again comes back unchanged.
    return (value * ((1u << bits) - 1) + 127) / 255;
}

u32 readBig16(u8 const* p)
{
    // Reading byte by byte gives the same value on any host byte order and needs no alignment.
    return static_cast<u32>(p[0] << 8 | p[1]);
}

void writeBig16(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v >> 8);
    p[1] = static_cast<u8>(v);
}

u32 luma(u32 color)
{
    // The weights add up to 256, so a grey keeps its value (white gives 255, never 256) and the
    // result fits in a byte.
    return (77 * channel(color, 0) + 150 * channel(color, 1) + 29 * channel(color, 2) + 128) >> 8;
}

u32 rgb565(u32 v)
{
    // The red field is not masked, so v must not exceed 16 bits, as readBig16 ensures.
    return gxPackColor(gxExpandBits(v >> 11, 5), gxExpandBits((v >> 5) & 63, 6), gxExpandBits(v & 31, 5),
                       255);
}

u32 to565(u32 c)
{
    return narrow(channel(c, 0), 5) << 11 | narrow(channel(c, 1), 6) << 5 | narrow(channel(c, 2), 5);
}

u32 rgb5a3(u32 v)
{
    // The top bit picks the layout: set, it is opaque with 5 bits a channel; clear, it has 3 bits
    // of alpha and 4 bits a channel. 0x3F00 has alpha 3 and red 15, which widen to 109 and 255.
    if ((v & 0x8000) != 0)
    {
        return gxPackColor(gxExpandBits((v >> 10) & 31, 5), gxExpandBits((v >> 5) & 31, 5),
                           gxExpandBits(v & 31, 5), 255);
    }
    return gxPackColor(gxExpandBits((v >> 8) & 15, 4), gxExpandBits((v >> 4) & 15, 4),
                       gxExpandBits(v & 15, 4), gxExpandBits((v >> 12) & 7, 3));
}

u32 to5a3(u32 c)
{
    // Alpha from 224 up is stored as fully opaque to gain colour precision. Below that it is
    // rounded to 3 bits: 223 becomes 6, which decodes as 219.
    if (channel(c, 3) >= 0xE0)
    {
        return 0x8000 | narrow(channel(c, 0), 5) << 10 | narrow(channel(c, 1), 5) << 5 |
               narrow(channel(c, 2), 5);
    }
    return narrow(channel(c, 3), 3) << 12 | narrow(channel(c, 0), 4) << 8 | narrow(channel(c, 1), 4) << 4 |
           narrow(channel(c, 2), 4);
}

// One multiplication spreads the intensity over the three colour channels.
u32 grey(u32 i, u32 a)
{
    // Both values must be at most 255, or a carry would spill into the neighbouring channel.
    return i * 0x10101u | a << 24;
}

// Tiles of a format; all zero for formats the stand-in cannot hold.
constexpr GXTexelLayout layoutOf(u32 format)
{
    // Evaluated at compile time as well, because decodeAs and encodeAs pass the result to
    // forEachTexel as a template argument.
    switch (format)
    {
    case GX_TF_I4:
    case GX_TF_CMPR:
        return {8, 8, 32};
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_Z8:
    case GX_CTF_A8:
        return {8, 4, 32};
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_Z16:
        return {4, 4, 32};
    case GX_TF_RGBA8:
    case GX_TF_Z24X8:
        return {4, 4, 64};
    default:
        // Zero tileBytes is the mark for an unsupported format that gxTexelLayout and
        // gxEncodeTexels test; the zero tile sizes must not be divided by.
        return {0, 0, 0};
    }
}

// Calls visit(offset of the tile, texel index in the tile, texel index in the picture) for every
// texel inside the picture of a format of that layout, tile after tile and row after row within a
// tile. Whole tiles are walked with the layout's constant counts, so that their loops unroll.
template <GXTexelLayout Layout, typename Visit> void forEachTexel(u32 width, u32 height, Visit visit)
{
    // Moves on by a full tile even where the picture covers only part of it: an I8 picture 10
    // texels wide has its second tile at offset 32.
    u64 offset = 0;
    for (u32 y0 = 0; y0 < height; y0 += Layout.tileHeight)
    {
        for (u32 x0 = 0; x0 < width; x0 += Layout.tileWidth, offset += Layout.tileBytes)
        {
            auto tile = [&](u32 rows, u32 columns)
            {
                for (u32 row = 0; row < rows; ++row)
                {
                    u64 const at = static_cast<u64>(y0 + row) * width + x0;
#pragma GCC unroll 8
                    for (u32 column = 0; column < columns; ++column)
                    {
                        // The index in the tile steps by the full tile width even in a tile cut
                        // off by the edge, since the missing texels still take up room in memory.
                        visit(offset, row * Layout.tileWidth + column, at + column);
                    }
                }
            };
            if (x0 + Layout.tileWidth <= width && y0 + Layout.tileHeight <= height)
            {
                tile(Layout.tileHeight, Layout.tileWidth);
            }
            else
            {
                // Tiles at the right or bottom edge visit only the texels inside the picture: with
                // 8-wide tiles and a width of 10, the second tile visits 2 columns.
                tile(std::min(Layout.tileHeight, height - y0), std::min(Layout.tileWidth, width - x0));
            }
        }
    }
}

// The caller must pass a zeroed palette, because the two blended entries are built up with OR, one
// channel at a time.
void cmprPalette(u8 const* block, u32 (&palette)[4])
{
    u32 const c0 = readBig16(block);
    u32 const c1 = readBig16(block + 2);
    palette[0] = rgb565(c0);
    palette[1] = rgb565(c1);
    for (int k = 0; k < 3; ++k)
    {
        u32 const a = channel(palette[0], k);
        u32 const b = channel(palette[1], k);
        // The order of the raw 16-bit ends selects the form. With c0 > c1 the blends lie at one
        // and two thirds: 255 and 0 give 170 and 85. Otherwise entry 2 is the midpoint, 127, and
        // entry 3 is black with zero alpha.
        u32 const third = c0 > c1 ? (2 * a + b) / 3 : (a + b) / 2;
        u32 const twoThirds = c0 > c1 ? (a + 2 * b) / 3 : 0;
        palette[2] |= third << (8 * k);
        palette[3] |= twoThirds << (8 * k);
    }
    palette[2] |= 0xFF000000u;
    palette[3] |= c0 > c1 ? 0xFF000000u : 0u;
}

// One 4x4 block of an 8x8 tile's colours: the darkest and brightest texel as ends, four colours.
void encodeCmprBlock(u32 const (&texels)[16], u8* block)
{
    // Both searches start at texel 0 and use strict comparisons, so the first of several equally
    // dark or bright texels is kept.
    u32 lo = 0;
    u32 hi = 0;
    for (u32 i = 1; i < 16; ++i)
    {
        lo = luma(texels[i]) < luma(texels[lo]) ? i : lo;
        hi = luma(texels[i]) > luma(texels[hi]) ? i : hi;
    }
    u32 c0 = to565(texels[hi]);
    u32 c1 = to565(texels[lo]);
    // The brighter colour need not have the larger word: pure green is 0x07E0 and pure red 0xF800,
    // though green has the higher luma. Unequal ends are put in descending order so that the block
    // selects the form with four opaque colours.
    if (c0 < c1)
    {
        std::swap(c0, c1);
    }
    // The ends must be stored before cmprPalette runs, as it reads them back from the block; the
    // texels are then matched against the rounded colours that decoding will give.
    writeBig16(block, c0);
    writeBig16(block + 2, c1);
    u32 palette[4] = {};
    cmprPalette(block, palette);
    for (u32 row = 0; row < 4; ++row)
    {
        u32 bits = 0;
        for (u32 col = 0; col < 4; ++col)
        {
            u32 const c = texels[row * 4 + col];
            u32 best = 0;
            u32 bestDistance = ~0u;
            for (u32 k = 0; k < 4; ++k)
            {
                u32 distance = 0;
                for (int ch = 0; ch < 3; ++ch)
                {
                    // The u8 channels are promoted to int, so the difference may be negative;
                    // three squares total at most 195075. Alpha takes no part in the match.
                    int const d = channel(c, ch) - channel(palette[k], ch);
                    distance += static_cast<u32>(d * d);
                }
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = k;
                }
            }
            // The leftmost texel takes the top two bits: indices 0, 1, 2, 3 make the byte 0x1B.
            bits |= best << (6 - 2 * col);
        }
        block[4 + row] = static_cast<u8>(bits);
    }
}
} // namespace

bool gxTexelLayout(u32 format, GXTexelLayout& layout)
{
    // The output is overwritten even when the answer is false, then with zeros.
    layout = layoutOf(format);
    return layout.tileBytes != 0;
}

u64 gxTexelBytes(u32 format, u32 width, u32 height)
{
    GXTexelLayout layout;
    if (!gxTexelLayout(format, layout))
    {
        return 0;
    }
    // Partial tiles count as whole ones, and widening to 64 bits first keeps the rounding from
    // wrapping. A 10 x 10 CMPR level takes 2 x 2 tiles of 32 bytes, 128 in all; a zero width or
    // height gives 0.
    u64 const across = (static_cast<u64>(width) + layout.tileWidth - 1) / layout.tileWidth;
    u64 const down = (static_cast<u64>(height) + layout.tileHeight - 1) / layout.tileHeight;
    return across * down * layout.tileBytes;
}

namespace
{
// Compressed tiles hold four 4x4 blocks (8 bytes each: two RGB565 ends, then 2 bits a texel), left
// to right and top to bottom; a block's palette is worked out once for its 16 texels.
void decodeCmpr(u8 const* texels, u32 width, u32 height, u32* colors)
{
    for (u32 y0 = 0; y0 < height; y0 += 8)
    {
        for (u32 x0 = 0; x0 < width; x0 += 8, texels += 32)
        {
            for (u32 block = 0; block < 4; ++block)
            {
                u32 const bx = x0 + (block % 2) * 4;
                u32 const by = y0 + (block / 2) * 4;
                // Blocks wholly outside the picture are skipped, yet the tile still advances by 32
                // bytes: a 4 x 4 picture reads only the first of its tile's four blocks.
                if (bx >= width || by >= height)
                {
                    continue;
                }
                u8 const* const bytes = texels + 8 * block;
                u32 palette[4] = {};
                cmprPalette(bytes, palette);
                for (u32 row = 0; row < std::min(4u, height - by); ++row)
                {
                    u32* const out = colors + static_cast<u64>(by + row) * width + bx;
                    for (u32 column = 0; column < std::min(4u, width - bx); ++column)
                    {
                        out[column] = palette[(bytes[4 + row] >> (6 - 2 * column)) & 3];
                    }
                }
            }
        }
    }
}

// Decodes a format with texel(tile, index in the tile) giving each texel's colour.
template <u32 Format, typename Texel>
void decodeAs(u8 const* texels, u32 width, u32 height, u32* colors, Texel texel)
{
    // Format only selects the tile shape here; the function passed in decides what the bytes mean
    // and gets a pointer to the start of the tile.
    forEachTexel<layoutOf(Format)>(
        width, height, [&](u64 offset, u32 i, u64 at) { colors[at] = texel(texels + offset, i); });
}
} // namespace

void gxDecodeTexels(u32 format, u8 const* texels, u32 width, u32 height, u32* colors)
{
    switch (format)
    {
    case GX_TF_I4:
        return decodeAs<GX_TF_I4>(texels, width, height, colors,
                                  [](u8 const* tile, u32 i)
                                  {
                                      // The even texel is in the high half of the byte.
                                      // Multiplying by 17 maps 0..15 exactly onto 0..255, so 0x3A
                                      // gives 51 and then 170.
                                      u32 const nibble = (tile[i / 2] >> ((i % 2) == 0 ? 4 : 0)) & 15;
                                      return grey(nibble * 17, nibble * 17);
                                  });
    case GX_TF_I8:
    case GX_TF_Z8:
    case GX_CTF_A8:
        // These three formats share one tile shape and one byte a texel, so a single decoder
        // serves them, copying the byte into all four channels.
        return decodeAs<GX_TF_I8>(texels, width, height, colors,
                                  [](u8 const* tile, u32 i) { return grey(tile[i], tile[i]); });
    case GX_TF_IA4:
        // Alpha is in the high half of the byte and intensity in the low half.
        return decodeAs<GX_TF_IA4>(texels, width, height, colors,
                                   [](u8 const* tile, u32 i)
                                   { return grey((tile[i] & 15) * 17, (tile[i] >> 4) * 17); });
    case GX_TF_IA8:
        return decodeAs<GX_TF_IA8>(texels, width, height, colors,
                                   [](u8 const* tile, u32 i) { return grey(tile[2 * i + 1], tile[2 * i]); });
    case GX_TF_RGB565:
        return decodeAs<GX_TF_RGB565>(texels, width, height, colors,
                                      [](u8 const* tile, u32 i) { return rgb565(readBig16(tile + 2 * i)); });
    case GX_TF_RGB5A3:
        return decodeAs<GX_TF_RGB5A3>(texels, width, height, colors,
                                      [](u8 const* tile, u32 i) { return rgb5a3(readBig16(tile + 2 * i)); });
    case GX_TF_RGBA8:
        // The 16 texels' alpha and red pairs fill the first 32 bytes, so green and blue are found
        // 32 bytes further on.
        return decodeAs<GX_TF_RGBA8>(
            texels, width, height, colors,
            [](u8 const* tile, u32 i)
            { return gxPackColor(tile[2 * i + 1], tile[32 + 2 * i], tile[32 + 2 * i + 1], tile[2 * i]); });
    case GX_TF_Z16:
        // Only the high byte of the depth survives as an opaque grey; the low byte is dropped.
        return decodeAs<GX_TF_Z16>(texels, width, height, colors,
                                   [](u8 const* tile, u32 i) { return grey(tile[2 * i], 255); });
    case GX_TF_Z24X8:
        return decodeAs<GX_TF_Z24X8>(texels, width, height, colors,
                                     [](u8 const* tile, u32 i) { return grey(tile[2 * i + 1], 255); });
    case GX_TF_CMPR:
        return decodeCmpr(texels, width, height, colors);
    default:
        // An unsupported format leaves the output colours untouched.
        return;
    }
}

namespace
{
// Encodes a format with texel(tile, index in the tile, index in the picture) writing each texel.
template <u32 Format, typename Texel> void encodeAs(u32 width, u32 height, u8* texels, Texel texel)
{
    forEachTexel<layoutOf(Format)>(width, height,
                                   [&](u64 offset, u32 i, u64 at) { texel(texels + offset, i, at); });
}
} // namespace

void gxEncodeTexels(u32 format, u32 const* colors, u32 const* depths, u32 width, u32 height, u8* texels)
{
    if (layoutOf(format).tileBytes == 0)
    {
        return;
    }
    // Clears the padding of edge tiles, and gives the I4 encoder, which ORs two texels into each
    // byte, a zero to start from.
    std::fill_n(texels, gxTexelBytes(format, width, height), u8{0});
    if (format == GX_TF_CMPR)
    {
        // Gather each 4x4 block (edge texels repeated) and encode it.
        u32 const tilesAcross = (width + 7) / 8;
        for (u32 by = 0; by < (height + 3) / 4; ++by)
        {
            for (u32 bx = 0; bx < (width + 3) / 4; ++bx)
            {
                u32 block[16];
                for (u32 i = 0; i < 16; ++i)
                {
                    // Clamping repeats the last column: at width 5 the second block reads x = 4
                    // four times. With a zero width or height the loops do not run, so the
                    // subtraction cannot wrap.
                    u32 const x = std::min(bx * 4 + i % 4, width - 1);
                    u32 const y = std::min(by * 4 + i / 4, height - 1);
                    block[i] = colors[static_cast<u64>(y) * width + x];
                }
                // Blocks are visited in picture order but stored by tile. With two tiles across,
                // block column 3 of block row 2 falls in tile 3 as its second block, at byte 3 *
                // 32 + 8 = 104.
                u64 const tile = static_cast<u64>(by / 2) * tilesAcross + bx / 2;
                encodeCmprBlock(block, texels + tile * 32 + ((by % 2) * 2 + bx % 2) * 8);
            }
        }
        return;
    }
    // Without depths the depth formats encode zero; they never read the colours.
    auto depth = [depths](u64 at) { return depths != nullptr ? depths[at] : 0u; };
    switch (format)
    {
    case GX_TF_I4:
        return encodeAs<GX_TF_I4>(
            width, height, texels,
            [&](u8* tile, u32 i, u64 at)
            { tile[i / 2] |= static_cast<u8>(narrow(luma(colors[at]), 4) << ((i % 2) == 0 ? 4 : 0)); });
    case GX_TF_I8:
        return encodeAs<GX_TF_I8>(width, height, texels,
                                  [&](u8* tile, u32 i, u64 at)
                                  { tile[i] = static_cast<u8>(luma(colors[at])); });
    case GX_CTF_A8:
        // Stores alpha alone and ignores the colour, unlike I8, which stores luma.
        return encodeAs<GX_CTF_A8>(width, height, texels,
                                   [&](u8* tile, u32 i, u64 at) { tile[i] = channel(colors[at], 3); });
    case GX_TF_Z8:
        // Keeps the top 8 of the 24 depth bits: 0x123456 is stored as 0x12, where Z16 keeps
        // 0x1234.
        return encodeAs<GX_TF_Z8>(width, height, texels,
                                  [&](u8* tile, u32 i, u64 at)
                                  { tile[i] = static_cast<u8>(depth(at) >> 16); });
    case GX_TF_IA4:
        return encodeAs<GX_TF_IA4>(width, height, texels,
                                   [&](u8* tile, u32 i, u64 at) {
                                       tile[i] = static_cast<u8>(narrow(channel(colors[at], 3), 4) << 4 |
                                                                 narrow(luma(colors[at]), 4));
                                   });
    case GX_TF_IA8:
        return encodeAs<GX_TF_IA8>(width, height, texels,
                                   [&](u8* tile, u32 i, u64 at)
                                   {
                                       tile[2 * i] = channel(colors[at], 3);
                                       tile[2 * i + 1] = static_cast<u8>(luma(colors[at]));
                                   });
    case GX_TF_RGB565:
        return encodeAs<GX_TF_RGB565>(width, height, texels,
                                      [&](u8* tile, u32 i, u64 at)
                                      { writeBig16(tile + 2 * i, to565(colors[at])); });
    case GX_TF_RGB5A3:
        return encodeAs<GX_TF_RGB5A3>(width, height, texels,
                                      [&](u8* tile, u32 i, u64 at)
                                      { writeBig16(tile + 2 * i, to5a3(colors[at])); });
    case GX_TF_RGBA8:
        return encodeAs<GX_TF_RGBA8>(width, height, texels,
                                     [&](u8* tile, u32 i, u64 at)
                                     {
                                         u32 const c = colors[at];
                                         tile[2 * i] = channel(c, 3);
                                         tile[2 * i + 1] = channel(c, 0);
                                         tile[32 + 2 * i] = channel(c, 1);
                                         tile[32 + 2 * i + 1] = channel(c, 2);
                                     });
    case GX_TF_Z16:
        return encodeAs<GX_TF_Z16>(width, height, texels,
                                   [&](u8* tile, u32 i, u64 at)
                                   { writeBig16(tile + 2 * i, depth(at) >> 8); });
    // Uses the split tile of RGBA8 with 0xFF in the alpha place and the depth's bytes, high to
    // low, in those of red, green and blue.
    case GX_TF_Z24X8:
        return encodeAs<GX_TF_Z24X8>(width, height, texels,
                                     [&](u8* tile, u32 i, u64 at)
                                     {
                                         u32 const z = depth(at);
                                         tile[2 * i] = 0xFF;
                                         tile[2 * i + 1] = static_cast<u8>(z >> 16);
                                         tile[32 + 2 * i] = static_cast<u8>(z >> 8);
                                         tile[32 + 2 * i + 1] = static_cast<u8>(z);
                                     });
    // A format added to layoutOf needs a case here too, or its level is left all zero.
    default:
        return;
    }
}
