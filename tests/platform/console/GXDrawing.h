/*
 * Puts the graphics library into a plain drawing state, sends triangles and quads through it and
 * reads the resulting pixels back as RGB bytes. The helpers share the library's global state:
 * setUpScreen fixes the vertex layout that vertex follows, and clear, useTexture and the drawing
 * calls build on it. A test sets up, clears, optionally selects a texture, draws and then grabs.
 * makeTpl stands apart and builds a texture file in memory.
 */
#pragma once
// Drawing helpers of the graphics stand-in's picture tests: a 128 x 128 screen in pixel units (y
// down, eye depth 0 to 10), vertex colours passed through, quads with direct positions, colours and
// texture coordinates, and pictures taken from the embedded frame buffer.
#include "console/GXState.h"
#include "console/GXTexels.h"
#include "console/TPL.h"
#include "support/GoldenImage.h"

#include <vector>

namespace gxtest
{
constexpr u32 kScreen = 128;

inline void setUpScreen()
{
    GXInit(nullptr, 0);
    GXSetViewport(0, 0, kScreen, kScreen, 0, 1);
    GXSetScissor(0, 0, kScreen, kScreen);
    Mtx44 projection;
    // Top 0 and bottom 128 make y grow downwards. With near 0 and far -10 a larger z is farther
    // away: z 0 maps to depth -1, the near end, and z 10 to 0, the far end.
    C_MTXOrtho(projection, 0, kScreen, 0, kScreen, 0, -10);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    // Coordinates are part of every vertex even while no texture is in use, so vertex must send
    // them each time.
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// Clears colour and depth through a copy that clears.
inline void clear(GXColor color)
{
    // One byte per I8 texel of the copied area; the copied values are not used, only the clear
    // that follows the copy.
    static std::vector<u8> scratch(640 * 528);
    GXSetCopyClear(color, 0xFFFFFF);
    GXSetTexCopySrc(0, 0, 640, 528);
    GXSetTexCopyDst(640, 528, GX_TF_I8, GX_FALSE);
    GXCopyTex(scratch.data(), GX_TRUE);
}

struct Corner
{
    f32 x, y, z;
    GXColor color;
    f32 s, t;
};

inline void vertex(Corner const& c)
{
    // The order must match the enabled attributes: position, colour, coordinate.
    GXPosition3f32(c.x, c.y, c.z);
    GXColor4u8(c.color.r, c.color.g, c.color.b, c.color.a);
    GXTexCoord2f32(c.s, c.t);
}

inline void triangle(Corner const& a, Corner const& b, Corner const& c)
{
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    vertex(a);
    vertex(b);
    vertex(c);
    GXEnd();
}

inline void quad(f32 x0, f32 y0, f32 x1, f32 y1, f32 z, GXColor color)
{
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    vertex({x0, y0, z, color, 0, 0});
    vertex({x1, y0, z, color, 1, 0});
    vertex({x1, y1, z, color, 1, 1});
    vertex({x0, y1, z, color, 0, 1});
    GXEnd();
}

// Texture map 0 through coordinate 0 replaces the colour (or combines by mode).
inline void useTexture(GXTexObj const& texture, GXTevMode mode)
{
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(1);
    // The identity matrix passes s and t through unchanged.
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, mode);
}

inline GoldenPicture grab(u32 left, u32 top, u32 width, u32 height)
{
    GoldenPicture picture{width, height, std::vector<u8>(static_cast<std::size_t>(width) * height * 3)};
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            GXColor const c = GXStandInReadPixel(left + x, top + y);
            // Rows run top down, three bytes a pixel without alpha: at width 64, pixel (2, 1)
            // starts at (64 + 2) * 3 = 198.
            u8* out = &picture.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
        }
    }
    return picture;
}

inline GoldenPicture grabScreen()
{
    return grab(0, 0, kScreen, kScreen);
}

// A palette file of one image in the format, encoded from colours (R, G, B, A words).
inline std::vector<u8> makeTpl(GXTexFmt format, u32 width, u32 height, std::vector<u32> const& colors)
{
    // The headers end at byte 56; the texels start at the next multiple of 32. Bytes not written
    // below stay zero.
    u32 const dataOffset = 64;
    std::vector<u8> file(dataOffset + gxTexelBytes(format, width, height));
    auto put32 = [&](u32 at, u32 v)
    {
        for (int i = 0; i < 4; ++i)
        {
            // Big-endian, highest byte first: 64 is stored as 0, 0, 0, 64.
            file[at + i] = static_cast<u8>(v >> (24 - 8 * i));
        }
    };
    put32(0, kTPLMagic);
    put32(4, 1);
    // Offset of the image table, right behind this 12-byte header.
    put32(8, 12);
    put32(12, 20); // image header
    put32(16, 0);  // no palette
    // Height comes before width, each as 16 bits.
    file[20] = static_cast<u8>(height >> 8);
    file[21] = static_cast<u8>(height);
    file[22] = static_cast<u8>(width >> 8);
    file[23] = static_cast<u8>(width);
    put32(24, format);
    put32(28, dataOffset);
    put32(32, GX_CLAMP);
    put32(36, GX_CLAMP);
    put32(40, GX_NEAR);
    put32(44, GX_NEAR);
    std::vector<u32> depths(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        // Repeats the low byte, red, over 24 bits: 0x80 becomes 0x808080.
        depths[i] = (colors[i] & 0xFF) * 0x10101u;
    }
    gxEncodeTexels(format, colors.data(), depths.data(), width, height, file.data() + dataOffset);
    return file;
}
} // namespace gxtest
