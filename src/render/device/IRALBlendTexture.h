#pragma once
#include "render/device/IRALTexture.h"

// A texture whose texels can take a layer blended over them in the console's tiled layouts.
class IRALBlendTexture : public IRALTexture
{
public:
    // data is a locked 32-bit RGBA texture of info; source is a 32-bit layer that replaces its
    // colours or an 8-bit intensity mask that tints it with colour from the threshold amount up
    // (RALTextureManipUtil::blendLayers). False when sizes or formats do not fit.
    bool layerBlend(unsigned char* data, unsigned int pitch, RALTextureInfo const& info,
                    unsigned char const* sourceData, unsigned int sourcePitch,
                    RALTextureInfo const& sourceInfo, float amount, ZKUColor const& colour) override;
};
