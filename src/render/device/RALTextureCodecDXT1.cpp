/*
 * Passes texels between a texture and a block codec that the factory makes for the blocks' size.
 * Encoding first unrolls the tiled source into a plain RGBA image, then compresses that into the
 * block memory. The copier member is only a view, so the block memory has to outlive the codec.
 */
#include "render/device/RALTextureCodecDXT1.h"

#include "core/memory/ZKAllocator.h"
#include "render/device/RALTextureCopierARGB.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include <vector>

RALTextureCodecDXT1::RALTextureCodecDXT1(RALTextureCopier const& blocks, ZKUCodecFactory& factory, bool flag)
    : mBlocks(blocks), mpCodec(factory.createDXT1Codec(blocks.GetWidth(), blocks.GetHeight(), flag))
{
}

RALTextureCodecDXT1::~RALTextureCodecDXT1() = default;

unsigned long RALTextureCodecDXT1::getBlockBytes(unsigned int width, unsigned int height)
{
    // Partial blocks count as whole ones: 10 x 6 texels need 3 x 2 blocks, or 48 bytes.
    return 8ul * ((width + 3ul) / 4) * ((height + 3ul) / 4);
}

bool RALTextureCodecDXT1::decodeTexture(RALTextureCopier& target) const
{
    // The target must already be an RGBA8 view of the blocks' width and height, as nothing is
    // converted or resized here.
    if (mpCodec == nullptr || !mBlocks.CheckOkay() || !target.AssertFormat(kRALSurfaceFormat_RGBA8) ||
        !target.TexturesAreCompatible(mBlocks))
    {
        return false;
    }
    unsigned int const decoded = mpCodec->decode(
        target.GetTexels(), static_cast<unsigned int>(target.GetTexelCount()), mBlocks.GetTexels(),
        static_cast<unsigned int>(getBlockBytes(mBlocks.GetWidth(), mBlocks.GetHeight())));
    return decoded > 0 && decoded <= target.GetTexelCount();
}

bool RALTextureCodecDXT1::encodeTexture(RALTextureCopier const& source)
{
    // Only a view over the source's texels; the untiled copy goes into the scratch image below.
    RALTextureCopierARGB tiled(source.GetInfo(), source.GetTexels(), source.GetPitch());
    if (mpCodec == nullptr || !mBlocks.CheckOkay() || !tiled.CheckOkay() ||
        !tiled.TexturesAreCompatible(mBlocks))
    {
        return false;
    }
    // The block codec reads a plain image, so the tiles are laid out row after row first.
    std::vector<unsigned char, ZKAllocator<unsigned char, eAllocBucket(61)>> image(4 *
                                                                                   source.GetTexelCount());
    if (!tiled.copyTexelsFromPlatformTextureToRGBABitmap(image.data()))
    {
        return false;
    }
    unsigned long const blockBytes = getBlockBytes(mBlocks.GetWidth(), mBlocks.GetHeight());
    unsigned int const written =
        mpCodec->encode(mBlocks.GetTexels(), static_cast<unsigned int>(blockBytes), image.data(),
                        static_cast<unsigned int>(source.GetTexelCount()));
    // A short count means some blocks were not written, so it is reported as failure.
    return written == blockBytes;
}
