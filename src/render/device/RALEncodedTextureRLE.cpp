/*
 * Decodes run-length textures through the base class and adds a tiling step for 8-bit intensity.
 * That step decodes into target, copies the texels tiled into scratch and swaps the two pointers,
 * so the caller finds the result in target.
 */
#include "render/device/RALEncodedTextureRLE.h"

#include "render/device/RALTextureCopierA8.h"

#include <utility>

// mCodec is built from the member mHeader, which therefore has to stay declared before it.
RALEncodedTextureRLE::RALEncodedTextureRLE(ZKURefCountedPtr<RALTextureSourceInfo> const& source,
                                           RALTextureHeaderRLE::Header const& header, ZKUCodecFactory& codecs)
    : IRALEncodedTexture(source), mHeader(header), mCodec(mHeader, codecs, false)
{
}

bool RALEncodedTextureRLE::decodeTexture(IRALDevice& device, IRALTexture*& target,
                                         IRALTexture*& scratch) const
{
    if (getTextureInfo().surfaceFormat != kRALSurfaceFormat_I8)
    {
        return IRALEncodedTexture::decodeTexture(device, target, scratch);
    }
    // Scratch must exist with the decoded layout before tiling writes to it. A failure returns
    // before the swap.
    if (!setupTexture(getDecodedInfo(), device, scratch) ||
        !IRALEncodedTexture::decodeTexture(device, target, scratch) || !tileIntensity(*target, *scratch))
    {
        return false;
    }
    std::swap(target, scratch);
    return true;
}

bool RALEncodedTextureRLE::tileIntensity(IRALTexture& linear, IRALTexture& tiled) const
{
    unsigned int linearPitch = 0;
    unsigned int tiledPitch = 0;
    unsigned char* const from = linear.lock(linearPitch, 0, kRALCubemapFace_None);
    // Locked only once the first lock succeeded; each successful lock is released below, even if
    // copying fails.
    unsigned char* const to = from != nullptr ? tiled.lock(tiledPitch, 0, kRALCubemapFace_None) : nullptr;
    bool copied = false;
    if (to != nullptr)
    {
        RALTextureCopierA8 out(tiled.getTextureInfo(), to, tiledPitch);
        copied = out.copyTexelsFromBitmapToPlatformTexture(
            RALTextureCopier(linear.getTextureInfo(), from, linearPitch));
        tiled.unlock();
    }
    if (from != nullptr)
    {
        linear.unlock();
    }
    return copied;
}
