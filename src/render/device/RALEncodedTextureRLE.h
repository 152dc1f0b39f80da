#pragma once
#include "render/device/IRALEncodedTexture.h"
#include "render/device/RALTextureCodecRLE.h"
#include "render/device/RALTextureHeaderRLE.h"

// A run-length texture as read from its file, decoded into device textures on demand. 8-bit
// intensity textures are stored as a linear bitmap, which decoding tiles.
class RALEncodedTextureRLE : public IRALEncodedTexture
{
public:
    RALEncodedTextureRLE(ZKURefCountedPtr<RALTextureSourceInfo> const& source,
                         RALTextureHeaderRLE::Header const& header, ZKUCodecFactory& codecs);

    // For intensity textures the caller's target ends up holding the tiled texture and its scratch
    // the linear one; that needs a height that is a multiple of 4.
    bool decodeTexture(IRALDevice& device, IRALTexture*& target, IRALTexture*& scratch) const override;
    IRALTextureCodec const* getTextureCodec() const override { return mCodec.hasCodec() ? &mCodec : nullptr; }

private:
    bool tileIntensity(IRALTexture& linear, IRALTexture& tiled) const;

    RALTextureHeaderRLE::Header mHeader;
    RALTextureCodecRLE mCodec;
};
