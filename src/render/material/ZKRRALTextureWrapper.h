#pragma once
#include "render/material/IZKRTexture.h"

// Presents a device texture owned elsewhere as a texture resource, so that it can fill a
// material's texture slot. Every wrapper is named "ZKRRALTextureWrapper".
class ZKRRALTextureWrapper : public IZKRTexture
{
public:
    // The texture is not owned and must outlive the wrapper.
    explicit ZKRRALTextureWrapper(IRALTexture* texture);

    void bind(RALEffectTextureInfo const& slot) const override;
    IRALTexture* getRALTexture() override { return mpTexture; }
    void setRALTexture(IRALTexture* texture) { mpTexture = texture; }

private:
    IRALTexture* mpTexture;
};
