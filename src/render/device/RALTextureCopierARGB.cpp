/*
 * Fills, converts and blends 32-bit texels held in 4 x 4 tiles. The fill, the two bitmap copies
 * and the alpha-replacing copy turn their count into texels with takeCount, then let forEachTexel
 * walk the tiles and hand each texel's alpha address and image position to a small lambda. The
 * mask blend walks the mask's larger tiles instead and asks RALTextureManipUtil for each target
 * address. Arguments are checked before the first write, so a false result from these methods
 * leaves the texels as they were.
 */
#include "render/device/RALTextureCopierARGB.h"

#include "core/math/ZKUColor.h"
#include "render/device/RALTextureManipUtil.h"

#include <cmath>

namespace
{
constexpr unsigned int kTileSide = 4;
constexpr unsigned int kTileBytes = 64;
// Green sits this far after alpha, blue one byte further.
constexpr unsigned int kGreenOffset = 32;

bool wholeTiles(RALTextureInfo const& info)
{
    return info.width % kTileSide == 0 && info.height % kTileSide == 0;
}

// Mixes in 0..1 and rounds to nearest by adding 0.5 before the floor, unlike toByte, which
// truncates. Old 100, colour 200 and weight 0.2 give 100 * 0.8 + 200 * 0.2 = 120. The cap keeps a
// rounding excess from leaving the byte range.
unsigned char blendChannel(unsigned char old, unsigned char colour, float weight)
{
    float const value = old / 255.0f * (1.0f - weight) + colour / 255.0f * weight;
    float const scaled = std::floor(value * 255.0f + 0.5f);
    return static_cast<unsigned char>(scaled >= 255.0f ? 255.0f : scaled);
}
} // namespace

RALTextureCopierARGB::RALTextureCopierARGB(RALTextureInfo const& info, unsigned char* texels,
                                           unsigned int pitch)
    : RALTextureCopier(info, texels, pitch), mTileCount(GetTexelCount() / (kTileSide * kTileSide))
{
    // The tile walk divides the width by 4 to find tiles per row, so a width of 6 would count one
    // tile and misplace the texels after it. Whole tiles on both sides also make the division
    // behind mTileCount exact.
    if (info.surfaceFormat != kRALSurfaceFormat_RGBA8 || !wholeTiles(info))
    {
        fail();
    }
}

unsigned char RALTextureCopierARGB::toByte(float channel)
{
    // Written as a negated comparison so that a channel that is not a number lands here too,
    // before the cast to a byte, which would be undefined for it. Otherwise 0.5 becomes 127, from
    // 127.5 truncated.
    if (!(channel > 0.0f))
    {
        return 0;
    }
    return channel >= 1.0f ? 255 : static_cast<unsigned char>(channel * 255.0f);
}

template <class Visit> void RALTextureCopierARGB::forEachTexel(unsigned long count, Visit visit) const
{
    // Works on whole tiles: a count of 40 gives 40 / 16 = 2 tiles, and a count below 16 visits
    // nothing.
    unsigned long const tiles = count / (kTileSide * kTileSide);
    unsigned int const tilesPerRow = GetWidth() / kTileSide;
    for (unsigned long tile = 0; tile < tiles; ++tile)
    {
        unsigned char* const base = GetTexels() + tile * kTileBytes;
        unsigned int const x0 = static_cast<unsigned int>(tile % tilesPerRow) * kTileSide;
        unsigned int const y0 = static_cast<unsigned int>(tile / tilesPerRow) * kTileSide;
        for (unsigned int i = 0; i < kTileSide * kTileSide; ++i)
        {
            // Pairs are two bytes apart. In a texture 16 wide, tile 5 has its corner at (4, 4);
            // its texel i = 6 is then (6, 5), with alpha at base + 12 and green at base + 44.
            visit(base + 2 * i, x0 + i % kTileSide, y0 + i / kTileSide);
        }
    }
}

bool RALTextureCopierARGB::fillTexelsARGB(ZKUColor const& colour, long count)
{
    unsigned long texels = 0;
    if (!takeCount(count, texels))
    {
        return false;
    }
    unsigned char const a = toByte(colour.a), r = toByte(colour.r), g = toByte(colour.g),
                        b = toByte(colour.b);
    forEachTexel(texels, [&](unsigned char* at, unsigned int, unsigned int)
                 { at[0] = a, at[1] = r, at[kGreenOffset] = g, at[kGreenOffset + 1] = b; });
    return true;
}

bool RALTextureCopierARGB::copyTexelsFromPlatformTextureToRGBABitmap(unsigned char* bitmap, long count) const
{
    unsigned long texels = 0;
    if (bitmap == nullptr || !takeCount(count, texels))
    {
        return false;
    }
    forEachTexel(texels,
                 [&](unsigned char* at, unsigned int x, unsigned int y)
                 {
                     // The bitmap is linear while the visit order is by tile, so the position is
                     // worked out from x and y. A partial count therefore fills 4 x 4 squares of
                     // the bitmap, not its first rows.
                     unsigned char* const pixel = bitmap + 4 * (1ul * y * GetWidth() + x);
                     pixel[0] = at[1], pixel[1] = at[kGreenOffset], pixel[2] = at[kGreenOffset + 1];
                     pixel[3] = at[0];
                 });
    return true;
}

bool RALTextureCopierARGB::copyTexelsFromBitmapToPlatformTexture(unsigned char const* bitmap, long count)
{
    unsigned long texels = 0;
    if (bitmap == nullptr || !takeCount(count, texels))
    {
        return false;
    }
    forEachTexel(texels,
                 [&](unsigned char* at, unsigned int x, unsigned int y)
                 {
                     // Three bytes per source pixel here, against four in the opposite copy, so
                     // the two bitmap forms are not interchangeable.
                     unsigned char const* const pixel = bitmap + 3 * (1ul * y * GetWidth() + x);
                     at[0] = 255, at[1] = pixel[0], at[kGreenOffset] = pixel[1];
                     at[kGreenOffset + 1] = pixel[2];
                 });
    return true;
}

bool RALTextureCopierARGB::copyTexelsModifyAlpha(RALTextureCopier const& source, unsigned char alpha,
                                                 long count)
{
    unsigned long texels = 0;
    if (!source.CheckOkay() || !TexturesAreCompatible(source) || !takeCount(count, texels))
    {
        return false;
    }
    unsigned char const* const from = source.GetTexels();
    forEachTexel(texels,
                 [&](unsigned char* at, unsigned int, unsigned int)
                 {
                     // Both textures share one layout, so the byte distance from the start of the
                     // target is also the distance in the source and no x or y is needed. The
                     // source's own alpha is not read.
                     unsigned char const* const in = from + (at - GetTexels());
                     at[0] = alpha, at[1] = in[1], at[kGreenOffset] = in[kGreenOffset];
                     at[kGreenOffset + 1] = in[kGreenOffset + 1];
                 });
    return true;
}

bool RALTextureCopierARGB::copyTexelsBlendAlpha(RALTextureCopier const& mask, ZKUColor const& colour,
                                                float threshold, long count)
{
    unsigned long texels = 0;
    // A mask tile is 8 texels wide, two target tiles side by side. A width of 12 would pass the
    // constructor but leave half a mask tile, so the multiple of 8 is asked for here; the height
    // is already a multiple of 4.
    if (!mask.CheckOkay() || !TexturesAreCompatible(mask) || GetWidth() % 8 != 0 || !takeCount(count, texels))
    {
        return false;
    }
    unsigned char const r = toByte(colour.r), g = toByte(colour.g), b = toByte(colour.b);
    // Rounded to nearest: a threshold of 0.5 gives 128, so mask value 127 is skipped and 128 is
    // blended. A threshold of 0 gives a limit of 0, which lets through even texels whose mask is
    // 0.
    unsigned int const limit = static_cast<unsigned int>(255.0f * threshold + 0.5f);
    unsigned int const maskTilesPerRow = GetWidth() / 8;
    unsigned long const maskTiles = texels / 32;
    for (unsigned long tile = 0; tile < maskTiles; ++tile)
    {
        unsigned int const x0 = static_cast<unsigned int>(tile % maskTilesPerRow) * 8;
        unsigned int const y0 = static_cast<unsigned int>(tile / maskTilesPerRow) * 4;
        unsigned char const* const values = mask.GetTexels() + tile * 32;
        for (unsigned int i = 0; i < 32; ++i)
        {
            unsigned int const m = values[i];
            if (m < limit)
            {
                continue;
            }
            unsigned char *red, *green, *blue, *alpha;
            RALTextureManipUtil::calcTPLColorComponentPositionsStatic(x0 + i % 8, y0 + i / 8, GetWidth(),
                                                                      GetTexels(), kRALSurfaceFormat_RGBA8,
                                                                      GetPitch(), red, green, blue, alpha);
            *alpha = 255;
            // The full mask value writes the colour bytes directly, with no float work. A mask
            // value of 0, reached when the limit is 0, makes the texel opaque but keeps its
            // colours.
            if (m == 255)
            {
                *red = r, *green = g, *blue = b;
            }
            else if (m != 0)
            {
                float const weight = m / 255.0f;
                *red = blendChannel(*red, r, weight);
                *green = blendChannel(*green, g, weight);
                *blue = blendChannel(*blue, b, weight);
            }
        }
    }
    return true;
}
