/*
 * Rearranges linear DXT1 blocks into tiles of 2 x 2 blocks and reorders the bytes and index bits
 * inside each block. The member function checks formats and count, then passes plain pointers to
 * the static converter, which can also be used without a copier.
 */
#include "render/device/RALTextureCopierCMPR.h"

namespace
{
constexpr unsigned int kBlockBytes = 8;

// The two 16-bit colours have their bytes swapped, and the four 2-bit indices of each row are
// reversed: index byte 0xE4 (3, 2, 1, 0 from the high bits) becomes 0x1B (0, 1, 2, 3). Input and
// output must not overlap, since out[0] is written before in[0] is read.
void convertBlock(unsigned char const* in, unsigned char* out)
{
    out[0] = in[1], out[1] = in[0], out[2] = in[3], out[3] = in[2];
    for (unsigned int row = 0; row < 4; ++row)
    {
        unsigned int const bits = in[4 + row];
        out[4 + row] = static_cast<unsigned char>((bits & 3) << 6 | (bits >> 2 & 3) << 4 |
                                                  (bits >> 4 & 3) << 2 | bits >> 6);
    }
}
} // namespace

RALTextureCopierCMPR::RALTextureCopierCMPR(RALTextureInfo const& info, unsigned char* texels,
                                           unsigned int pitch)
    : RALTextureCopier(info, texels, pitch)
{
    if (info.surfaceFormat != kRALSurfaceFormat_DXT1)
    {
        fail();
    }
}

bool RALTextureCopierCMPR::copyTexelsFromBitmapToPlatformTexture(RALTextureCopier const& blocks, long count)
{
    unsigned long texels = 0;
    if (!TexturesAreOkayAndMatchDesiredFormat(blocks, kRALSurfaceFormat_DXT1) || !takeCount(count, texels))
    {
        return false;
    }
    // A negative count is passed on as -1 because texels / 64 would lose partly used tiles: 12 x 8
    // texels are 96, which gives 1, yet the image needs 2 tiles.
    convertDXT1Blocks(GetTexels(), blocks.GetTexels(), GetWidth(), GetHeight(),
                      count < 0 ? -1 : static_cast<long>(texels / 64));
    return true;
}

void RALTextureCopierCMPR::convertDXT1Blocks(unsigned char* tiled, unsigned char const* blocks, unsigned int width,
                                             unsigned int height, long tiles)
{
    unsigned int const blocksAcross = (width + 3) / 4;
    unsigned int const blocksDown = (height + 3) / 4;
    unsigned int const tilesAcross = (blocksAcross + 1) / 2;
    unsigned long const count = tiles < 0 ? 1ul * tilesAcross * ((blocksDown + 1) / 2) : static_cast<unsigned long>(tiles);
    for (unsigned long tile = 0; tile < count; ++tile)
    {
        unsigned int const tx = static_cast<unsigned int>(tile % tilesAcross);
        unsigned int const ty = static_cast<unsigned int>(tile / tilesAcross);
        for (unsigned int k = 0; k < 4; ++k)
        {
            unsigned int const bx = 2 * tx + k % 2;
            unsigned int const by = 2 * ty + k / 2;
            // An image 12 texels wide has 3 blocks across and 2 tiles; the second tile's
            // right-hand blocks have bx = 3, and reading them would run into the next block row.
            if (bx < blocksAcross && by < blocksDown)
            {
                convertBlock(blocks + (1ul * by * blocksAcross + bx) * kBlockBytes, tiled + tile * 32 + k * kBlockBytes);
            }
        }
    }
}
