#pragma once
#include "render/device/IRALTextureCodec.h"
#include "render/device/RALTextureCopier.h"

#include <memory>

class IZKUCodec;
class ZKUCodecFactory;

// Compresses 32-bit RGBA texels into DXT1 blocks through the engine's block codec. The blocks lie in
// the memory of a copier of the compressed format and the image's size, row after row of blocks over
// a (width + 3) / 4 x (height + 3) / 4 grid, 8 bytes each.
class RALTextureCodecDXT1 : public IRALTextureCodec
{
public:
    RALTextureCodecDXT1(RALTextureCopier const& blocks, ZKUCodecFactory& factory, bool flag);
    ~RALTextureCodecDXT1() override;

    // The block codec cannot decode: always false.
    bool decodeTexture(RALTextureCopier& target) const override;
    // From a tiled RGBA texture of the blocks' size; true when every block was written.
    bool encodeTexture(RALTextureCopier const& source) override;

    // Bytes of the blocks of a width x height image.
    static unsigned long getBlockBytes(unsigned int width, unsigned int height);

private:
    RALTextureCopier mBlocks;
    std::unique_ptr<IZKUCodec> mpCodec;
};
