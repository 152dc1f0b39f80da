/*
 * Copies a linear 8-bit image into 8 x 4 tiles, one run of up to eight bytes at a time, after
 * checking that both textures match and that the count covers the whole image.
 */
#include "render/device/RALTextureCopierA8.h"

#include <cstring>

RALTextureCopierA8::RALTextureCopierA8(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch)
    : RALTextureCopier(info, texels, pitch)
{
}

bool RALTextureCopierA8::copyTexelsFromBitmapToPlatformTexture(RALTextureCopier const& bitmap, long count)
{
    unsigned long texels = 0;
    if (!TexturesAreOkayAndMatchDesiredFormat(bitmap, GetFormat()) || GetHeight() % 4 != 0 ||
        !takeCount(count, texels) || texels != GetTexelCount())
    {
        return false;
    }
    unsigned int const width = GetWidth();
    unsigned int const tilesAcross = (width + 7) / 8;
    for (unsigned int y = 0; y < GetHeight(); ++y)
    {
        for (unsigned int tx = 0; tx < tilesAcross; ++tx)
        {
            unsigned int const x = tx * 8;
            unsigned int const run = width - x < 8 ? width - x : 8;
            // With width 12 there are 2 tiles across; row 5, tx 1 starts at (1 * 2 + 1) * 32 + 1 *
            // 8 = byte 104 and copies 12 - 8 = 4 bytes.
            unsigned char* const out = GetTexels() + (1ul * (y / 4) * tilesAcross + tx) * 32 + (y % 4) * 8;
            std::memcpy(out, bitmap.GetTexels() + 1ul * y * width + x, run);
        }
    }
    return true;
}
