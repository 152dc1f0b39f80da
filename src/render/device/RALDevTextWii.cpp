/*
 * Draws text directly with the font that OSInitFont fills in. After init, a caller brackets its
 * addString calls with begin and end: begin sets the projection, blending and vertex format that
 * the glyph quads rely on, and end restores only blending and depth test. Each string runs through
 * DrawString, which looks up one glyph at a time, loads its sheet as texture map 0 and draws its
 * cell as a quad.
 */
#include "render/device/RALDevTextWii.h"

#include "console/GX.h"
#include "console/OS.h"

namespace
{
constexpr eAllocBucket kFontBucket = static_cast<eAllocBucket>(11);
}

bool RALDevTextWii::init(char const*, unsigned int, int)
{
    // Frees an earlier font first, so a second init does not leak it.
    shutdown();
    mpFont = static_cast<OSFontHeader*>(mAllocator.allocate(kOSFontBufferSize, kFontBucket));
    return mpFont != nullptr && OSInitFont(mpFont);
}

void RALDevTextWii::shutdown()
{
    if (mpFont != nullptr)
    {
        mAllocator.deallocate(mpFont);
        mpFont = nullptr;
    }
}

bool RALDevTextWii::begin()
{
    // Top is 0 and bottom 480, so y grows downwards from the upper left corner.
    C_MTXOrtho(mProjection, 0.0f, 480.0f, 0.0f, 640.0f, 0.0f, -100.0f);
    GXSetProjection(mProjection, GX_ORTHOGRAPHIC);
    PSMTXIdentity(mView);
    GXLoadPosMtxImm(mView, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetZMode(true, GX_ALWAYS, true);
    // No colour channel is set up and the one stage outputs the texture alone, which is why a
    // string's colour has no effect.
    GXSetNumChans(0);
    GXSetNumTevStages(1);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // One plus one adds the glyph to the frame, so black texels leave the picture as it was.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 0);
    return true;
}

bool RALDevTextWii::addString(char const* text, ZKUColor const&, int x, int y)
{
    DrawString(x, y, text);
    return true;
}

bool RALDevTextWii::end()
{
    GXSetBlendMode(GX_BM_NONE, GX_BL_ZERO, GX_BL_ONE, GX_LO_CLEAR);
    GXSetZMode(true, GX_LEQUAL, true);
    return true;
}

// OSGetFontTexture returns the position after the character it consumed, which moves the loop on
// even when a character takes more than one byte. Null or empty text draws nothing and returns 0.
int RALDevTextWii::DrawString(int x, int y, char const* text)
{
    int advance = 0;
    while (text != nullptr && *text != '\0')
    {
        void* image = nullptr;
        s32 s = 0;
        s32 t = 0;
        s32 width = 0;
        text = OSGetFontTexture(text, &image, &s, &t, &width);
        // Loaded anew for each glyph, since the image returned may differ from one character to
        // the next.
        LoadSheet(image);
        DrawCell(x + advance, y, s, t);
        advance += width;
    }
    return advance;
}

void RALDevTextWii::LoadSheet(void* image)
{
    GXTexObj sheet;
    GXInitTexObj(&sheet, image, mpFont->sheetWidth, mpFont->sheetHeight,
                 static_cast<GXTexFmt>(mpFont->sheetFormat), GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&sheet, GX_LINEAR, GX_LINEAR, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    GXLoadTexObj(&sheet, GX_TEXMAP0);
    Mtx scale;
    // Texture coordinates arrive as whole texels, and this matrix scales them to the 0 to 1 range.
    // In a sheet 512 texels wide, s = 48 becomes 0.09375.
    PSMTXScale(scale, 1.0f / mpFont->sheetWidth, 1.0f / mpFont->sheetHeight, 1.0f);
    GXLoadTexMtxImm(scale, GX_TEXMTX0, GX_MTX2x4);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
}

// Draws the full cell, even where the glyph's advance is narrower. With a cell width of 24, x = 10
// and s = 48 give a quad from 10 to 34 showing texels 48 to 72.
void RALDevTextWii::DrawCell(int x, int y, int s, int t)
{
    auto const w = static_cast<s16>(mpFont->cellWidth);
    auto const h = static_cast<s16>(mpFont->cellHeight);
    auto const x0 = static_cast<s16>(x);
    auto const y0 = static_cast<s16>(y);
    auto const s0 = static_cast<s16>(s);
    auto const t0 = static_cast<s16>(t);
    // Exactly four vertices must follow, each as position then texture coordinate, matching the
    // descriptors set in begin.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3s16(x0, y0, 0);
    GXTexCoord2s16(s0, t0);
    GXPosition3s16(static_cast<s16>(x0 + w), y0, 0);
    GXTexCoord2s16(static_cast<s16>(s0 + w), t0);
    GXPosition3s16(static_cast<s16>(x0 + w), static_cast<s16>(y0 + h), 0);
    GXTexCoord2s16(static_cast<s16>(s0 + w), static_cast<s16>(t0 + h));
    GXPosition3s16(x0, static_cast<s16>(y0 + h), 0);
    GXTexCoord2s16(s0, static_cast<s16>(t0 + h));
    GXEnd();
}
