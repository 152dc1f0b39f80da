#pragma once
#include "render/device/RALTextureCopier.h"

class ZKUColor;

// Texels of a 32-bit RGBA texture in the console's tiled layout: 4 x 4 texels per 64-byte tile,
// tiles row after row; a tile holds the alpha-red pairs of its texels, then their green-blue pairs,
// texel (x, y) of the tile at pair y x 4 + x. Okay only for that format in whole tiles. Counts are
// texels, -1 meaning all; work is done in whole tiles.
class RALTextureCopierARGB : public RALTextureCopier
{
public:
    RALTextureCopierARGB(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch);

    unsigned long GetTileCount() const { return mTileCount; }

    // Channels clamped to 0..1 and scaled by 255, truncated.
    bool fillTexelsARGB(ZKUColor const& colour, long count = -1);
    // Into a bitmap of R, G, B, A bytes per texel, row after row.
    bool copyTexelsFromPlatformTextureToRGBABitmap(unsigned char* bitmap, long count = -1) const;
    // From a bitmap of R, G, B bytes per texel, row after row; alpha becomes 255.
    bool copyTexelsFromBitmapToPlatformTexture(unsigned char const* bitmap, long count = -1);
    // Red, green and blue of a source of this layout and size; every alpha becomes alpha.
    bool copyTexelsModifyAlpha(RALTextureCopier const& source, unsigned char alpha, long count = -1);
    // Tints by an 8-bit mask of this size in 8 x 4 tiles (whole tiles only): a texel whose mask value
    // m reaches the threshold (255 x threshold, rounded) becomes opaque and takes m / 255 of the
    // colour; below it the texel is left alone.
    bool copyTexelsBlendAlpha(RALTextureCopier const& mask, ZKUColor const& colour, float threshold,
                              long count = -1);

    // The colour's channel as a byte: clamped to 0..1, scaled by 255 and truncated; not a number
    // gives 0.
    static unsigned char toByte(float channel);

private:
    // Calls visit(alpha byte address, x, y) for every texel of the first tiles covering count texels.
    template <class Visit> void forEachTexel(unsigned long count, Visit visit) const;

    unsigned long mTileCount;
};
