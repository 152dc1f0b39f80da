#include "console/GXTexels.h"

#include "console/GXEnum.h"

#include <algorithm>

namespace
{
u8 channel(u32 color, int index)
{
    return static_cast<u8>(color >> (8 * index));
}

u32 narrow(u32 value, u32 bits)
{
    return (value * ((1u << bits) - 1) + 127) / 255;
}

u32 readBig16(u8 const* p)
{
    return static_cast<u32>(p[0] << 8 | p[1]);
}

void writeBig16(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v >> 8);
    p[1] = static_cast<u8>(v);
}

u32 luma(u32 color)
{
    return (77 * channel(color, 0) + 150 * channel(color, 1) + 29 * channel(color, 2) + 128) >> 8;
}

u32 rgb565(u32 v)
{
    return gxPackColor(gxExpandBits(v >> 11, 5), gxExpandBits((v >> 5) & 63, 6), gxExpandBits(v & 31, 5),
                       255);
}

u32 to565(u32 c)
{
    return narrow(channel(c, 0), 5) << 11 | narrow(channel(c, 1), 6) << 5 | narrow(channel(c, 2), 5);
}

u32 rgb5a3(u32 v)
{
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
    if (channel(c, 3) >= 0xE0)
    {
        return 0x8000 | narrow(channel(c, 0), 5) << 10 | narrow(channel(c, 1), 5) << 5 |
               narrow(channel(c, 2), 5);
    }
    return narrow(channel(c, 3), 3) << 12 | narrow(channel(c, 0), 4) << 8 | narrow(channel(c, 1), 4) << 4 |
           narrow(channel(c, 2), 4);
}

u32 grey(u32 i, u32 a)
{
    return gxPackColor(i, i, i, a);
}

// Calls visit(tile bytes, texel index in the tile, x, y) for every texel inside the picture.
template <typename Visit> void forEachTexel(GXTexelLayout const& layout, u32 width, u32 height, Visit visit)
{
    u32 const tilesAcross = (width + layout.tileWidth - 1) / layout.tileWidth;
    u32 const tilesDown = (height + layout.tileHeight - 1) / layout.tileHeight;
    u64 offset = 0;
    for (u32 ty = 0; ty < tilesDown; ++ty)
    {
        for (u32 tx = 0; tx < tilesAcross; ++tx, offset += layout.tileBytes)
        {
            for (u32 i = 0; i < layout.tileWidth * layout.tileHeight; ++i)
            {
                u32 const x = tx * layout.tileWidth + i % layout.tileWidth;
                u32 const y = ty * layout.tileHeight + i / layout.tileWidth;
                if (x < width && y < height)
                {
                    visit(offset, i, x, y);
                }
            }
        }
    }
}

// Position of texel i of an 8x8 compressed tile: its 4x4 block (8 bytes) and the texel in it.
void cmprPlace(u32 i, u32& block, u32& bx, u32& by)
{
    u32 const x = i % 8;
    u32 const y = i / 8;
    block = (y / 4) * 2 + x / 4;
    bx = x % 4;
    by = y % 4;
}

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
    u32 lo = 0;
    u32 hi = 0;
    for (u32 i = 1; i < 16; ++i)
    {
        lo = luma(texels[i]) < luma(texels[lo]) ? i : lo;
        hi = luma(texels[i]) > luma(texels[hi]) ? i : hi;
    }
    u32 c0 = to565(texels[hi]);
    u32 c1 = to565(texels[lo]);
    if (c0 < c1)
    {
        std::swap(c0, c1);
    }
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
                    int const d = channel(c, ch) - channel(palette[k], ch);
                    distance += static_cast<u32>(d * d);
                }
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = k;
                }
            }
            bits |= best << (6 - 2 * col);
        }
        block[4 + row] = static_cast<u8>(bits);
    }
}
} // namespace

bool gxTexelLayout(u32 format, GXTexelLayout& layout)
{
    switch (format)
    {
    case GX_TF_I4:
    case GX_TF_CMPR:
        layout = {8, 8, 32};
        return true;
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_Z8:
    case GX_CTF_A8:
        layout = {8, 4, 32};
        return true;
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_Z16:
        layout = {4, 4, 32};
        return true;
    case GX_TF_RGBA8:
    case GX_TF_Z24X8:
        layout = {4, 4, 64};
        return true;
    default:
        return false;
    }
}

u64 gxTexelBytes(u32 format, u32 width, u32 height)
{
    GXTexelLayout layout;
    if (!gxTexelLayout(format, layout))
    {
        return 0;
    }
    u64 const across = (static_cast<u64>(width) + layout.tileWidth - 1) / layout.tileWidth;
    u64 const down = (static_cast<u64>(height) + layout.tileHeight - 1) / layout.tileHeight;
    return across * down * layout.tileBytes;
}

void gxDecodeTexels(u32 format, u8 const* texels, u32 width, u32 height, u32* colors)
{
    GXTexelLayout layout;
    if (!gxTexelLayout(format, layout))
    {
        return;
    }
    forEachTexel(layout, width, height,
                 [&](u64 offset, u32 i, u32 x, u32 y)
                 {
                     u8 const* tile = texels + offset;
                     u32& out = colors[static_cast<u64>(y) * width + x];
                     switch (format)
                     {
                     case GX_TF_I4:
                     {
                         u32 const nibble = (tile[i / 2] >> ((i % 2) == 0 ? 4 : 0)) & 15;
                         out = grey(nibble * 17, nibble * 17);
                         break;
                     }
                     case GX_TF_I8:
                     case GX_TF_Z8:
                     case GX_CTF_A8:
                         out = grey(tile[i], tile[i]);
                         break;
                     case GX_TF_IA4:
                         out = grey((tile[i] & 15) * 17, (tile[i] >> 4) * 17);
                         break;
                     case GX_TF_IA8:
                         out = grey(tile[2 * i + 1], tile[2 * i]);
                         break;
                     case GX_TF_RGB565:
                         out = rgb565(readBig16(tile + 2 * i));
                         break;
                     case GX_TF_RGB5A3:
                         out = rgb5a3(readBig16(tile + 2 * i));
                         break;
                     case GX_TF_RGBA8:
                         out = gxPackColor(tile[2 * i + 1], tile[32 + 2 * i], tile[32 + 2 * i + 1],
                                           tile[2 * i]);
                         break;
                     case GX_TF_Z16:
                         out = grey(tile[2 * i], 255);
                         break;
                     case GX_TF_Z24X8:
                         out = grey(tile[2 * i + 1], 255);
                         break;
                     case GX_TF_CMPR:
                     {
                         u32 block, bx, by;
                         cmprPlace(i, block, bx, by);
                         u32 palette[4] = {};
                         cmprPalette(tile + 8 * block, palette);
                         out = palette[(tile[8 * block + 4 + by] >> (6 - 2 * bx)) & 3];
                         break;
                     }
                     default:
                         break;
                     }
                 });
}

void gxEncodeTexels(u32 format, u32 const* colors, u32 const* depths, u32 width, u32 height, u8* texels)
{
    GXTexelLayout layout;
    if (!gxTexelLayout(format, layout))
    {
        return;
    }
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
                    u32 const x = std::min(bx * 4 + i % 4, width - 1);
                    u32 const y = std::min(by * 4 + i / 4, height - 1);
                    block[i] = colors[static_cast<u64>(y) * width + x];
                }
                u64 const tile = static_cast<u64>(by / 2) * tilesAcross + bx / 2;
                encodeCmprBlock(block, texels + tile * 32 + ((by % 2) * 2 + bx % 2) * 8);
            }
        }
        return;
    }
    forEachTexel(layout, width, height,
                 [&](u64 offset, u32 i, u32 x, u32 y)
                 {
                     u8* tile = texels + offset;
                     u64 const at = static_cast<u64>(y) * width + x;
                     u32 const c = colors[at];
                     u32 const z = depths != nullptr ? depths[at] : 0;
                     switch (format)
                     {
                     case GX_TF_I4:
                         tile[i / 2] |= static_cast<u8>(narrow(luma(c), 4) << ((i % 2) == 0 ? 4 : 0));
                         break;
                     case GX_TF_I8:
                         tile[i] = static_cast<u8>(luma(c));
                         break;
                     case GX_CTF_A8:
                         tile[i] = channel(c, 3);
                         break;
                     case GX_TF_Z8:
                         tile[i] = static_cast<u8>(z >> 16);
                         break;
                     case GX_TF_IA4:
                         tile[i] = static_cast<u8>(narrow(channel(c, 3), 4) << 4 | narrow(luma(c), 4));
                         break;
                     case GX_TF_IA8:
                         tile[2 * i] = channel(c, 3);
                         tile[2 * i + 1] = static_cast<u8>(luma(c));
                         break;
                     case GX_TF_RGB565:
                         writeBig16(tile + 2 * i, to565(c));
                         break;
                     case GX_TF_RGB5A3:
                         writeBig16(tile + 2 * i, to5a3(c));
                         break;
                     case GX_TF_RGBA8:
                         tile[2 * i] = channel(c, 3);
                         tile[2 * i + 1] = channel(c, 0);
                         tile[32 + 2 * i] = channel(c, 1);
                         tile[32 + 2 * i + 1] = channel(c, 2);
                         break;
                     case GX_TF_Z16:
                         writeBig16(tile + 2 * i, z >> 8);
                         break;
                     case GX_TF_Z24X8:
                         tile[2 * i] = 0xFF;
                         tile[2 * i + 1] = static_cast<u8>(z >> 16);
                         tile[32 + 2 * i] = static_cast<u8>(z >> 8);
                         tile[32 + 2 * i + 1] = static_cast<u8>(z);
                         break;
                     default:
                         break;
                     }
                 });
}
