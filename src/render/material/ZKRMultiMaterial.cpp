/*
 * Keeps an ordered list of slot and material pairs and otherwise behaves like the first material
 * in it. Loading appends pairs through addSubMaterial, and postLoad then visits each of them. The
 * remaining operations ask first() and forward to what it returns, with a neutral result when it
 * is null. Because pairs are only ever appended, the material that answers stays the same once one
 * has been added.
 */
#include "render/material/ZKRMultiMaterial.h"

void ZKRMultiMaterial::addSubMaterial(unsigned int slot, IZKRMaterial* material)
{
    // The order of calls matters: if slot 2 is added before slot 0, the material of slot 2 answers
    // all forwarded calls. The material must not be null, since postLoad calls through every entry
    // without a check.
    mSubMaterials.emplace_back(slot, material);
}

void ZKRMultiMaterial::postLoad()
{
    for (Entry const& entry : mSubMaterials)
    {
        entry.second->postLoad();
    }
}

IZKRMaterialParam* ZKRMultiMaterial::getParam(RALEffectSemantic const& semantic) const
{
    return first() != nullptr ? first()->getParam(semantic) : nullptr;
}

unsigned int ZKRMultiMaterial::getParamHandle(RALEffectSemantic const& semantic) const
{
    // The handle belongs to the first sub-material and is to be given back to getParamByHandle
    // here, which asks that same material.
    return first() != nullptr ? first()->getParamHandle(semantic) : kNoHandle;
}

IZKRMaterialParam* ZKRMultiMaterial::getParamByHandle(unsigned int handle) const
{
    return first() != nullptr ? first()->getParamByHandle(handle) : nullptr;
}

unsigned int ZKRMultiMaterial::numParams() const
{
    return first() != nullptr ? first()->numParams() : 0;
}

void ZKRMultiMaterial::copyTextureIntoMaterial(IZKRMaterial& target, unsigned int targetSlot,
                                               unsigned int index) const
{
    if (first() != nullptr)
    {
        // The target is left as it was when the list is empty.
        first()->copyTextureIntoMaterial(target, targetSlot, index);
    }
}

bool ZKRMultiMaterial::setTextureParam(unsigned int slot, IZKRTexture const* texture)
{
    // False also covers an empty list, so a caller cannot tell that from a refusal by the
    // sub-material.
    return first() != nullptr && first()->setTextureParam(slot, texture);
}

unsigned int ZKRMultiMaterial::numTextures() const
{
    return first() != nullptr ? first()->numTextures() : 0;
}

RALEffectTextureInfo const* ZKRMultiMaterial::getTextureInfo(unsigned int index) const
{
    return first() != nullptr ? first()->getTextureInfo(index) : nullptr;
}

unsigned int ZKRMultiMaterial::getTextureHandle(ZKString const& name) const
{
    // Shares kNoHandle with getParamHandle as the answer for an empty list.
    return first() != nullptr ? first()->getTextureHandle(name) : kNoHandle;
}

IZKRTexture const* ZKRMultiMaterial::getTexture(unsigned int slot) const
{
    return first() != nullptr ? first()->getTexture(slot) : nullptr;
}

ZKURefCountedPtr<IZKRMaterial> ZKRMultiMaterial::getModeMaterial(unsigned int mode) const
{
    return first() != nullptr ? first()->getModeMaterial(mode) : nullptr;
}

void ZKRMultiMaterial::setModeMaterial(unsigned int mode, IZKRMaterial* material)
{
    if (first() != nullptr)
    {
        // The mode material is stored on the first sub-material, where getModeMaterial looks for
        // it; the other entries do not learn of it.
        first()->setModeMaterial(mode, material);
    }
}

ZKRMaterialModeCB* ZKRMultiMaterial::getModeCB(ZKUUniqueID& ids)
{
    return first() != nullptr ? first()->getModeCB(ids) : nullptr;
}

ZKURefCountedPtr<IZKRMaterial> ZKRMultiMaterial::clone() const
{
    // The result is whatever the first sub-material's clone returns, so the slot list is not
    // carried over.
    return first() != nullptr ? first()->clone() : nullptr;
}

bool ZKRMultiMaterial::noRender() const
{
    return first() != nullptr && first()->noRender();
}

bool ZKRMultiMaterial::hasAlpha() const
{
    return first() != nullptr && first()->hasAlpha();
}

ZKREffect* ZKRMultiMaterial::getEffect() const
{
    return first() != nullptr ? first()->getEffect() : nullptr;
}

void ZKRMultiMaterial::apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own)
{
    if (first() != nullptr)
    {
        // Applies only the first sub-material; a caller that wants the one for a given slot has to
        // fetch it with getSubMaterial.
        first()->apply(world, own);
    }
}

bool ZKRMultiMaterial::applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group,
                                               ZKUTransform const* transform)
{
    return first() != nullptr && first()->applyCallbackToMaterial(group, transform);
}

void ZKRMultiMaterial::pushParamsToEffect()
{
    if (first() != nullptr)
    {
        first()->pushParamsToEffect();
    }
}

bool ZKRMultiMaterial::getSortByDistance() const
{
    return first() != nullptr && first()->getSortByDistance();
}

bool ZKRMultiMaterial::getSortByPolygonDistance() const
{
    return first() != nullptr && first()->getSortByPolygonDistance();
}

float ZKRMultiMaterial::getSortPriority() const
{
    // An empty list sorts with priority 0, and the two distance sorts above are then off.
    return first() != nullptr ? first()->getSortPriority() : 0.0f;
}

bool ZKRMultiMaterial::setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data)
{
    return first() != nullptr && first()->setCallbackDataParam(parameter, data);
}
