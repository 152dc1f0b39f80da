#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/ZKRTextureGenOp.h"

// Lays a layer texture of the destination's size over it: a 32-bit RGBA layer replaces its colours;
// an 8-bit intensity layer is a mask that tints with the colour from the alpha threshold up.
class ZKRTextureGenLayerBlender : public ZKRTextureGenOp
{
public:
    bool operate(unsigned char* texels, unsigned int pitch, ZKRTexture& destination) override;
    // Decodes an encoded layer into the scratch textures; false without a layer.
    bool setup(IRALDevice& device, IRALTexture*& scratch1, IRALTexture*& scratch2) override;
    ZKStringToken getType() const override { return sType; }
    // The layer's size; 0 x 0 without a layer.
    void getDestinationTextureSize(int& width, int& height) const override;

    void setLayer(ZKURefCountedPtr<ZKRTexture> const& layer, float alpha, ZKUColor const& tint);

    static ZKStringToken const sType;

private:
    // The decoded layer when it describes the same texels as the layer, else the layer's own.
    IRALTexture* getSource() const;

    ZKURefCountedPtr<ZKRTexture> mpLayer;
    float mAlpha = 0.0f;
    ZKUColor mTint;
    // Points into the generator's scratch textures.
    IRALTexture* mpDecodedLayer = nullptr;
};
