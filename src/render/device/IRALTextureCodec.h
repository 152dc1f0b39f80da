#pragma once

class RALTextureCopier;

// Moves a texture's texels between the device's layout and an encoded form.
class IRALTextureCodec
{
public:
    virtual ~IRALTextureCodec() = default;
    // Decodes into the target's texels; false when the target does not fit or the decoded data does
    // not fill it exactly.
    virtual bool decodeTexture(RALTextureCopier& target) const = 0;
    virtual bool encodeTexture(RALTextureCopier const& source) = 0;
};
