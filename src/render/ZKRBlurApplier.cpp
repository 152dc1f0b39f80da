/*
 * Holds a material, two texture wrappers and a screen grid, and draws the grid with that material.
 * The constructor runs setup and falls back to destroy if it fails, leaving null pointers and
 * empty slots that the later calls test for. Textures and strength are handed to the material as
 * they are set, while the blur offset waits behind a dirty flag until submit writes it just before
 * drawing.
 */
#include "render/ZKRBlurApplier.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "render/IZKRRenderer.h"
#include "render/device/RALEffectSemantic.h"
#include "render/device/RALViewport.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr eAllocBucket kBucket = static_cast<eAllocBucket>(41);

ZKUResourceName const& materialName()
{
    static ZKUResourceName const sName(u"Materials/blurXY");
    return sName;
}
} // namespace

ZKRBlurApplier::ZKRBlurApplier(IZKRRenderer& renderer, IZKUResourceManager const& resources, float blurX,
                               float blurY)
    : mBlurX(blurX), mBlurY(blurY), mpSource(new (kBucket) ZKRRALTextureWrapper(nullptr)),
      mpOffset(new (kBucket) ZKRRALTextureWrapper(nullptr)), mGrid(renderer)
{
    if (!setup(renderer, resources))
    {
        destroy();
    }
}

ZKRBlurApplier::~ZKRBlurApplier()
{
    destroy();
}

bool ZKRBlurApplier::setup(IZKRRenderer& renderer, IZKUResourceManager const& resources)
{
    static ZKString const sSourceSlot("SourceTexture");
    static ZKString const sOffsetSlot("OffsetTexture");
    static RALEffectSemantic const sUVOffset("UVOffset");
    static RALEffectSemantic const sStrength("WiiBlurStrength");
    mpMaterial =
        resources.loadTyped<IZKRMaterial>(materialName(), true, IZKRMaterial::getStaticResourceType());
    // Returning here leaves the slots and parameters unset, and the constructor then lets
    // everything go.
    if (!mpMaterial || mpMaterial->noRender())
    {
        return false;
    }
    mSourceSlot = mpMaterial->getTextureHandle(sSourceSlot);
    mOffsetSlot = mpMaterial->getTextureHandle(sOffsetSlot);
    // These are plain pointers obtained from the material, so destroy clears them together with
    // it.
    mpUVOffset = mpMaterial->getParam(sUVOffset);
    mpStrength = mpMaterial->getParam(sStrength);
    return setupScreenGrid(renderer);
}

bool ZKRBlurApplier::setupScreenGrid(IZKRRenderer& renderer)
{
    RALViewport viewport;
    renderer.getViewport(viewport);
    ZKUVector2 const topLeft(static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    ZKUVector2 const size(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    // The far corner is position plus size: x 10 and width 100 span 10 to 110. The viewport is
    // read only here, so a later change needs another call.
    mGrid.initGrid(topLeft, topLeft + size, 1, 1, mpMaterial.get());
    return true;
}

bool ZKRBlurApplier::valid() const
{
    // Setup succeeds even when the material lacks a slot or parameter; that is caught here, before
    // each draw.
    return mpSource && mpMaterial && !mpMaterial->noRender() && mSourceSlot != IZKRMaterial::kNoHandle &&
           mpUVOffset != nullptr && mpStrength != nullptr && mpOffset &&
           mOffsetSlot != IZKRMaterial::kNoHandle;
}

bool ZKRBlurApplier::setSlot(IZKRMaterial* material, unsigned int slot, ZKRRALTextureWrapper* wrapper,
                             IRALTexture* texture)
{
    if (material == nullptr || slot == IZKRMaterial::kNoHandle || wrapper == nullptr)
    {
        return false;
    }
    // Only the wrapper is checked for null; a null texture is passed on and the call still answers
    // true.
    wrapper->setRALTexture(texture);
    material->setTextureParam(slot, wrapper);
    return true;
}

bool ZKRBlurApplier::setTexture(IRALTexture* texture, unsigned int, unsigned int)
{
    bool const set = setSlot(mpMaterial.get(), mSourceSlot, mpSource.get(), texture);
    // A failed call must not clear a change that is still waiting, so the flag is only ever added
    // to.
    mMaterialDirty = mMaterialDirty || set;
    return set;
}

bool ZKRBlurApplier::setOffsetTexture(IRALTexture* texture, unsigned int, unsigned int)
{
    bool const set = setSlot(mpMaterial.get(), mOffsetSlot, mpOffset.get(), texture);
    mMaterialDirty = mMaterialDirty || set;
    return set;
}

void ZKRBlurApplier::setBlurX(float x)
{
    mBlurX = x;
    mMaterialDirty = true;
}

void ZKRBlurApplier::updateMaterialIfDirty()
{
    if (mMaterialDirty && mpUVOffset != nullptr)
    {
        // Offsets 0.5 and 0.25 are written as (0.5, 0.25, 0, 0).
        float const offset[4] = {mBlurX, mBlurY, 0.0f, 0.0f};
        mpUVOffset->setValue(ZKRMaterialParamConstValue{offset, sizeof offset});
    }
    mMaterialDirty = false;
}

void ZKRBlurApplier::updateBlurStrength(float strength) const
{
    if (mpStrength != nullptr)
    {
        float const value[4] = {strength, strength, strength, strength};
        mpStrength->setValue(ZKRMaterialParamConstValue{value, sizeof value});
    }
}

bool ZKRBlurApplier::submit(IRALDevice& device)
{
    if (!valid())
    {
        return false;
    }
    updateMaterialIfDirty();
    mGrid.renderImmediate(device);
    return true;
}

void ZKRBlurApplier::destroy()
{
    // This can run twice, once after a failed setup and again from the destructor. The grid goes
    // first because it was set up with the material released below.
    mGrid.release();
    mpSource = nullptr;
    mpOffset = nullptr;
    mpMaterial = nullptr;
    mpUVOffset = nullptr;
    mpStrength = nullptr;
    mSourceSlot = IZKRMaterial::kNoHandle;
    mOffsetSlot = IZKRMaterial::kNoHandle;
}
