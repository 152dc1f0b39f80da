#pragma once
#include "render/device/IRALTextureCodec.h"
#include "render/device/RALTextureHeaderRLE.h"

#include <memory>

class IZKUCodec;
class ZKUCodecFactory;

// Decodes a run-length texture's data into device texels and encodes texels into it, through the
// engine's multi-key run-length codec made for the header's element size, keys and parameter.
class RALTextureCodecRLE : public IRALTextureCodec
{
public:
    // The header outlives the codec, which reads its keys in place. Without a codec from the factory
    // every decode and encode fails.
    RALTextureCodecRLE(RALTextureHeaderRLE::Header& header, ZKUCodecFactory& factory, bool flag);
    ~RALTextureCodecRLE() override;

    bool hasCodec() const { return mpCodec != nullptr; }
    // The target must have the header's width, height and format; its texels are written only up to
    // their count and the decode must fill exactly that many.
    bool decodeTexture(RALTextureCopier& target) const override;
    // Into the header's buffer, never past it; the header's encoded size is updated. False unless the
    // whole texture was encoded into no more elements than it decodes to.
    bool encodeTexture(RALTextureCopier const& source) override;

private:
    bool matches(RALTextureCopier const& texture) const;
    bool decodesTo(RALTextureCopier const& source) const;

    RALTextureHeaderRLE::Header& mHeader;
    std::unique_ptr<IZKUCodec> mpCodec;
};
