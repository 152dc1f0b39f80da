#pragma once
#include "render/device/RALTextureCopier.h"

// Texels of a block-compressed texture in the console's layout: tiles of 2 x 2 DXT1 blocks
// (32 bytes), tiles row after row, each holding its upper-left, upper-right, lower-left and
// lower-right block. Okay only for the compressed format.
class RALTextureCopierCMPR : public RALTextureCopier
{
public:
    RALTextureCopierCMPR(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch);

    // From DXT1 blocks of a texture of the same size stored row after row over a (width + 3) / 4 x
    // (height + 3) / 4 grid, as the block codec writes them: each block's two colours become
    // big-endian and each index row starts from the high bits. A count covers whole tiles of
    // 8 x 8 texels; tiles' blocks outside the grid are left as they were.
    bool copyTexelsFromBitmapToPlatformTexture(RALTextureCopier const& blocks, long count = -1);
    // The same conversion on plain memory: the first tiles tiles of an image of width x height
    // texels (every tile when tiles is negative).
    static void convertDXT1Blocks(unsigned char* tiled, unsigned char const* blocks, unsigned int width,
                                  unsigned int height, long tiles = -1);
};
