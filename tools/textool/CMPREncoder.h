#pragma once
#include "TexImage.h"

// Compresses an image into the hardware's block format: 4 x 4 texel blocks of two 16-bit 5:6:5
// colours and 2-bit indices, four blocks to an 8 x 8 tile. Each block's colours span the principal
// axis of its opaque texels; a block with a texel whose alpha is below 128 uses the three-colour
// mode, whose fourth entry is transparent.
class CMPREncoder
{
public:
    // Writes the tiles of the whole image to out, which holds its compressed size.
    static void encode(TexImage const& image, u8* out);

private:
    static void encodeBlock(u32 const (&texels)[16], u8* block);
};
