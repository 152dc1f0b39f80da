#pragma once
#include "render/material/IZKRTextureGenOpFactory.h"

class IZKUResourceManager;

// Layer blends from "LayerBlenderTexture" (a texture resource), "LayerBlenderColor" and
// "LayerBlenderAlpha" (0 when absent), with "Name" and "Active".
class ZKRTextureGenLayerBlenderFactory : public IZKRTextureGenOpFactory
{
public:
    explicit ZKRTextureGenLayerBlenderFactory(IZKUResourceManager const& resources) : mResources(resources) {}

    IZKRTextureGenOp* create(IZKPropertyMap const& description) const override;
    // False, with a report, when the layer texture is not named or does not load; false without a
    // finite colour. The name and active flag are taken all the same.
    bool reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const override;

private:
    IZKUResourceManager const& mResources;
};
