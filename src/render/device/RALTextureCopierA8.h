#pragma once
#include "render/device/RALTextureCopier.h"

// Texels of an 8-bit texture in the console's tiled layout: tiles of 8 x 4 texels (32 bytes, row
// after row inside the tile), tiles row after row; a width that is not a multiple of 8 leaves the
// last tile of each row partly unused.
class RALTextureCopierA8 : public RALTextureCopier
{
public:
    RALTextureCopierA8(RALTextureInfo const& info, unsigned char* texels, unsigned int pitch);

    // From a linear 8-bit bitmap of the same size and format, row after row. Fails for a height
    // that is not a multiple of 4 and for a count that is not all texels.
    bool copyTexelsFromBitmapToPlatformTexture(RALTextureCopier const& bitmap, long count = -1);
};
