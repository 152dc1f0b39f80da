/*
 * Swaps the instance's colour texture into a model's materials, one operate call per material.
 * Each failed step returns the material it was given, so the model keeps a usable one.
 */
#include "game/animal/QXEntityInstanceTextureSwap.h"

#include "core/string/ZKString.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "render/material/IZKRMaterial.h"

unsigned int QXEntityInstanceTextureSwap::colourTextureHandle(IZKRMaterial const& material)
{
    static ZKString const diffuseMap("DiffuseMap");
    static ZKString const texture0("texture0");
    unsigned int const handle = material.getTextureHandle(diffuseMap);
    return handle != IZKRMaterial::kNoHandle ? handle : material.getTextureHandle(texture0);
}

ZKURefCountedPtr<IZKRMaterial> QXEntityInstanceTextureSwap::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    if (!material)
    {
        return material;
    }
    // The lookup falls back to the instance's default texture, so materials not filed by name are
    // swapped too.
    ZKURefCountedPtr<ZKRTexture> const texture = mTextures.findTexture(material->getResourceName());
    if (!texture || colourTextureHandle(*material) == IZKRMaterial::kNoHandle)
    {
        return material;
    }
    ZKURefCountedPtr<IZKRMaterial> const clone = material->clone();
    if (!clone)
    {
        return material;
    }
    // The slot is asked of the clone again, so the write does not rely on both materials using the
    // same handle.
    unsigned int const handle = colourTextureHandle(*clone);
    if (handle != IZKRMaterial::kNoHandle)
    {
        clone->setTextureParam(handle, texture.get());
    }
    return clone;
}
