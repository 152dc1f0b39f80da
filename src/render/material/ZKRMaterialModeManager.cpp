/*
 * Hands out handles for mode names, keeps a stack whose top is the current mode, and swaps a
 * material for its mode material while a mode is current. substitute takes the material's own mode
 * material or has initModeMaterialFromDefault make one, and pairs it with a callback group that
 * includes the material's mode callback. Those groups come from a scratch pool that reserveScratch
 * rewinds, so groups handed out before that call are reused after it.
 */
#include "render/material/ZKRMaterialModeManager.h"

#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialModeCB.h"

#include <algorithm>
#include <cstring>

namespace
{
char const* const kColourTextures[] = {"texture0", "DiffuseMap"};

bool byName(ZKRNameToModeEntry const& entry, ZKString const& name)
{
    return std::strcmp(entry.name.c_str(), name.c_str()) < 0;
}
} // namespace

// Names are lowercased first, so "Shadow" and "shadow" share a handle. The handle is the number of
// names known before the insertion, not the position: asking for "b" and then "a" gives 0 and 1,
// although "a" sorts first.
unsigned int ZKRMaterialModeManager::getModeHandle(char const* name)
{
    ZKString lower(name);
    lower.toLower();
    auto found = std::lower_bound(mNames.begin(), mNames.end(), lower, byName);
    if (found == mNames.end() || std::strcmp(found->name.c_str(), lower.c_str()) != 0)
    {
        found = mNames.insert(found, ZKRNameToModeEntry{lower, static_cast<unsigned int>(mNames.size())});
    }
    // Keeps mDefaults as long as mNames, which setDefaultModeMat relies on when it checks the
    // handle against mNames and then indexes mDefaults.
    if (found->handle >= mDefaults.size())
    {
        mDefaults.resize(found->handle + 1);
    }
    return found->handle;
}

bool ZKRMaterialModeManager::setDefaultModeMat(unsigned int mode, IZKRMaterial* material)
{
    if (mode >= mNames.size())
    {
        return false;
    }
    mDefaults[mode] = material;
    return true;
}

IZKRMaterial* ZKRMaterialModeManager::getDefaultModeMat(unsigned int mode) const
{
    return mode < mDefaults.size() ? mDefaults[mode].get() : nullptr;
}

void ZKRMaterialModeManager::popCurrentMode()
{
    if (!mModeStack.empty())
    {
        mModeStack.pop_back();
    }
}

bool ZKRMaterialModeManager::reserveScratch(unsigned int count)
{
    mScratch.resize(count);
    mScratchUsed = 0;
    return true;
}

IZKRMaterial* ZKRMaterialModeManager::substitute(IZKRMaterial* material,
                                                 ZKRMaterialCB::CallbackGroup const* callbacks,
                                                 ZKRMaterialCB::CallbackGroup*& out, ZKUUniqueID& ids)
{
    // Outside a mode the material is returned as it came and out is not written; out is also left
    // alone when null is returned below.
    if (material == nullptr || !inMode())
    {
        return material;
    }
    unsigned int const mode = getCurrentMode();
    IZKRMaterial* modeMaterial = material->getModeMaterial(mode).get();
    if (modeMaterial == nullptr)
    {
        modeMaterial = initModeMaterialFromDefault(*material, mode);
    }
    if (modeMaterial == nullptr)
    {
        return nullptr;
    }
    if (mScratchUsed == mScratch.size())
    {
        mScratch.emplace_back();
    }
    ZKRMaterialCB::CallbackGroup& group = mScratch[mScratchUsed++];
    // A reused group may still hold callbacks from an earlier substitution. The caller's callbacks
    // are copied in, so adding the mode callback does not change the caller's group.
    group.resetCallbacks();
    if (callbacks != nullptr)
    {
        group = *callbacks;
    }
    group.addCallback(material->getModeCB(ids));
    out = &group;
    return modeMaterial;
}

IZKRMaterial* ZKRMaterialModeManager::initModeMaterialFromDefault(IZKRMaterial& material, unsigned int mode)
{
    IZKRMaterial* const defaultMaterial = getDefaultModeMat(mode);
    if (defaultMaterial == nullptr)
    {
        return nullptr;
    }
    if (material.hasAlpha())
    {
        unsigned int colour = IZKRMaterial::kNoHandle;
        // The first name the material knows wins, so "texture0" is preferred to "DiffuseMap".
        for (char const* name : kColourTextures)
        {
            if (colour == IZKRMaterial::kNoHandle)
            {
                colour = material.getTextureHandle(ZKString(name));
            }
        }
        if (colour != IZKRMaterial::kNoHandle)
        {
            // The texture is written into a clone because the default itself is shared by other
            // materials. If the clone or its "texture0" slot is missing, the plain default is used
            // below.
            ZKURefCountedPtr<IZKRMaterial> const copy = defaultMaterial->clone();
            unsigned int const target =
                copy ? copy->getTextureHandle(ZKString(kColourTextures[0])) : IZKRMaterial::kNoHandle;
            if (target != IZKRMaterial::kNoHandle)
            {
                copy->setTextureParam(target, material.getTexture(colour));
                // The local reference ends on return, so the raw pointer returned relies on the
                // material holding the copy.
                material.setModeMaterial(mode, copy.get());
                return copy.get();
            }
        }
    }
    // Once stored, this is found first by substitute, so a later setDefaultModeMat does not reach
    // this material.
    material.setModeMaterial(mode, defaultMaterial);
    return defaultMaterial;
}

// Forgetting the names restarts handles at 0, so handles obtained earlier must be asked for again.
void ZKRMaterialModeManager::clear()
{
    mModeStack.clear();
    mDefaults.clear();
    mNames.clear();
    mScratch.clear();
    mScratchUsed = 0;
}
