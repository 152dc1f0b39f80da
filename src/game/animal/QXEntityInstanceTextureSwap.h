#pragma once
#include "render/material/IZKRMaterialOp.h"

class QXEntityInstanceTexturesInfo;

// Gives each material of an animal's model that draws a colour texture ("DiffuseMap", or
// "texture0" as the game's own effects name it) the instance's own texture, in a copy of the
// material: the material resource stays as it is for every other animal.
class QXEntityInstanceTextureSwap : public IZKRMaterialOp
{
public:
    // textures outlives the swap.
    explicit QXEntityInstanceTextureSwap(QXEntityInstanceTexturesInfo const& textures) : mTextures(textures)
    {
    }

    // The material to draw with instead: the given one when it has no colour texture, the instance
    // no texture for it, or it cannot be copied.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;

private:
    // The material's colour texture slot; kNoHandle without one.
    static unsigned int colourTextureHandle(IZKRMaterial const& material);

    QXEntityInstanceTexturesInfo const& mTextures;
};
