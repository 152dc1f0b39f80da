/*
 * Keeps one material's own values for an effect: a parameter block, a texture per slot, and a list
 * of parameters that reach the block through the effect's translator. setEffect lays these out
 * from the effect's defaults, and apply runs the callbacks on them before handing block and
 * textures to the effect. mBlock points into mBytes and the parameters are made with mBlock, so
 * the three are set up in that order. mpAlphaBlend and mpSortPriorityParam point into mParams and
 * must be looked up again whenever that list is rebuilt.
 */
#include "render/material/ZKRMaterial.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUpdateablesSet.h"
#include "core/string/ZKString.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRMaterialModeCB.h"
#include "render/material/ZKRMaterialUVScroller.h"

#include <cstring>
#include <set>

namespace
{
RALEffectSemantic const kAlphaBlendEnable("AlphaBlendEnable");
RALEffectSemantic const kSortPriority("SortPriority");
RALEffectSemantic const kAlphaTestEnable("AlphaTestEnable");
} // namespace

ZKRMaterial::ZKRMaterial(ZKUResourceName const& name, ZKUTimekeeper const& time,
                         ZKUpdateablesSet& updateables)
    : IZKRMaterial(name), mTime(time), mUpdateables(updateables)
{
}

// The copy shares the effect, translator, textures and mode materials but has its own bytes, so
// the block and parameters are made anew on them. The scroller and mode callback belong to one
// material and are not taken over; postLoad makes a new scroller where one is needed.
ZKRMaterial::ZKRMaterial(ZKRMaterial const& source)
    : IZKRMaterial(source), mpEffect(source.mpEffect), mName(source.mName), mBytes(source.mBytes),
      mpTranslator(source.mpTranslator), mTextures(source.mTextures),
      mTextureSlotCount(source.mTextureSlotCount), mSortPriority(source.mSortPriority),
      mModeMaterials(source.mModeMaterials), mTime(source.mTime), mUpdateables(source.mUpdateables),
      mSortByDistance(source.mSortByDistance), mSortByPolygonDistance(source.mSortByPolygonDistance)
{
    bindBlock();
    if (mpEffect)
    {
        mpEffect->attachMaterial();
    }
    mParams.reserve(source.mParams.size());
    for (ZKRMaterialParam const& param : source.mParams)
    {
        // The dereference relies on the source having made parameters just for semantics its
        // translator knows, and the copy uses that same translator.
        mParams.emplace_back(param.getSemantic(), mBlock,
                             *mpTranslator->getTranslatorForSemantic(param.getSemantic()));
    }
    mpAlphaBlend = getParam(kAlphaBlendEnable);
    mpSortPriorityParam = getParam(kSortPriority);
    postLoad();
}

ZKRMaterial::~ZKRMaterial()
{
    delete mpModeCB;
    if (mpUVScroller != nullptr)
    {
        // The scroller leaves the set before it is deleted, or the set would go on updating a dead
        // object.
        mUpdateables.removeUpdateable(*mpUVScroller);
        delete mpUVScroller;
    }
    detachEffect();
}

// Lowers the effect's count but leaves mpEffect set, so the caller must replace the pointer or be
// destroying the material; a second call would count it down twice.
void ZKRMaterial::detachEffect()
{
    if (mpEffect)
    {
        mpEffect->detachMaterial();
    }
}

void ZKRMaterial::bindBlock()
{
    mBlock.data = mBytes.data();
    mBlock.size = static_cast<unsigned int>(mBytes.size());
}

void ZKRMaterial::setEffect(ZKURefCountedPtr<ZKREffect> const& effect)
{
    // Attaching the new effect before detaching the old keeps the count above zero when the same
    // effect is set again.
    if (effect)
    {
        effect->attachMaterial();
    }
    detachEffect();
    mpEffect = effect;
    mTextureSlotCount = mpEffect ? mpEffect->getNumTextures() : 0;
    mTextures.resize(mTextureSlotCount);
    if (mpEffect)
    {
        mpEffect->initParamBlock(mBytes);
    }
    else
    {
        mBytes.clear();
    }
    // Filling or clearing mBytes can change its address and size, so the block is bound again
    // before any parameter is made on it.
    bindBlock();
    initializeMaterialParams();
    mpAlphaBlend = getParam(kAlphaBlendEnable);
    bool const alphaSort = mpEffect && mpEffect->isAlphaSort();
    // The block holds the effect's defaults at this point, so this reads the default blend state.
    mSortByDistance = isSet(mpAlphaBlend) || alphaSort;
    mpSortPriorityParam = getParam(kSortPriority);
    mSortByPolygonDistance = mpEffect && mpEffect->isPolygonAlphaSort();
}

void ZKRMaterial::initializeMaterialParams()
{
    mParams.clear();
    mpTranslator = mpEffect ? mpEffect->getMaterialTranslator() : nullptr;
    if (!mpTranslator)
    {
        return;
    }
    // Ordered by token identity, the same on every run.
    IZKRMaterialTranslator::SemanticSet semantics;
    for (unsigned int i = 0; i < mpEffect->getNumParams(); ++i)
    {
        semantics.insert(mpEffect->getParamInfo(i)->getSemantic());
    }
    // The set merges both sources, so a semantic known to the effect and to the translator gives
    // one parameter, not two.
    mpTranslator->getParamSemantics(semantics);
    mParams.reserve(semantics.size());
    for (RALEffectSemantic const& semantic : semantics)
    {
        // A semantic without a translator gets no parameter, so getParam returns null for it even
        // when the effect has it.
        if (IZKRParamTranslator const* translator = mpTranslator->getTranslatorForSemantic(semantic))
        {
            mParams.emplace_back(semantic, mBlock, *translator);
        }
    }
}

void ZKRMaterial::setSortPriority(float priority)
{
    // The priority goes into the member, not the block; without a SortPriority parameter the call
    // is ignored.
    if (mpSortPriorityParam != nullptr)
    {
        mSortPriority = priority;
    }
}

bool ZKRMaterial::isSet(IZKRMaterialParam const* param)
{
    if (param == nullptr)
    {
        return false;
    }
    // Starting from zero makes a parameter that writes nothing read as unset. Any nonzero bit
    // counts, so a float 1.0 is set just as an integer 1 is.
    std::uint32_t word = 0;
    ZKRMaterialParamValue value{&word, sizeof word};
    param->getValue(value);
    return word != 0;
}

void ZKRMaterial::postLoad()
{
    // The null test lets this run more than once without registering a second scroller.
    if (mpUVScroller == nullptr && ZKRMaterialUVScroller::isUVScrolling(this))
    {
        mpUVScroller = new (kAllocBucket) ZKRMaterialUVScroller(*this, mTime);
        if (mpUVScroller != nullptr)
        {
            mUpdateables.addUpdateable(*mpUVScroller);
        }
    }
}

IZKRMaterialParam* ZKRMaterial::getParam(RALEffectSemantic const& semantic) const
{
    return getParamByHandle(getParamHandle(semantic));
}

unsigned int ZKRMaterial::getParamHandle(RALEffectSemantic const& semantic) const
{
    // The handle is an index into mParams, not the effect's own parameter handle, and goes stale
    // when setEffect rebuilds the list.
    for (unsigned int i = 0; i < mParams.size(); ++i)
    {
        if (mParams[i].getSemantic() == semantic)
        {
            return i;
        }
    }
    return kNoHandle;
}

IZKRMaterialParam* ZKRMaterial::getParamByHandle(unsigned int handle) const
{
    return handle < mParams.size() ? const_cast<ZKRMaterialParam*>(&mParams[handle]) : nullptr;
}

void ZKRMaterial::copyTextureIntoMaterial(IZKRMaterial& target, unsigned int targetSlot,
                                          unsigned int index) const
{
    target.setTextureParam(targetSlot, getTexture(index));
}

bool ZKRMaterial::setTextureParam(unsigned int slot, IZKRTexture const* texture)
{
    if (slot >= mTextureSlotCount)
    {
        return false;
    }
    mTextures[slot] = texture;
    return true;
}

unsigned int ZKRMaterial::numTextures() const
{
    return mpEffect ? mpEffect->getNumTextures() : 0;
}

RALEffectTextureInfo const* ZKRMaterial::getTextureInfo(unsigned int index) const
{
    return mpEffect ? mpEffect->getTextureInfo(index) : nullptr;
}

unsigned int ZKRMaterial::getTextureHandle(ZKString const& name) const
{
    unsigned int index = kNoHandle;
    if (!mpEffect || !mpEffect->getTextureIndex(name, index))
    {
        return kNoHandle;
    }
    return index;
}

IZKRTexture const* ZKRMaterial::getTexture(unsigned int slot) const
{
    return slot < mTextureSlotCount ? mTextures[slot].get() : nullptr;
}

ZKURefCountedPtr<IZKRMaterial> ZKRMaterial::getModeMaterial(unsigned int mode) const
{
    return mode < mModeMaterials.size() ? mModeMaterials[mode] : nullptr;
}

void ZKRMaterial::setModeMaterial(unsigned int mode, IZKRMaterial* material)
{
    if (mode == kNoHandle)
    {
        return;
    }
    if (mode >= mModeMaterials.size())
    {
        // Modes skipped over become null: setting mode 3 in an empty list makes four entries, with
        // 0 to 2 null.
        mModeMaterials.resize(mode + 1);
    }
    mModeMaterials[mode] = material;
}

ZKRMaterialModeCB* ZKRMaterial::getModeCB(ZKUUniqueID& ids)
{
    if (!mModeCBMade)
    {
        // The choice is made once, on the first call; a material without alpha then keeps
        // returning null even if blending is switched on later.
        mModeCBMade = true;
        if (hasAlpha())
        {
            mpModeCB = new (kAllocBucket) ZKRMaterialModeCB(ids);
            if (mpModeCB != nullptr)
            {
                mpModeCB->init(*this);
            }
        }
    }
    return mpModeCB;
}

ZKURefCountedPtr<IZKRMaterial> ZKRMaterial::clone() const
{
    return new (kAllocBucket) ZKRMaterial(*this);
}

bool ZKRMaterial::noRender() const
{
    return !mpEffect || mpEffect->isDisabled();
}

bool ZKRMaterial::hasAlpha() const
{
    if (mpAlphaBlend != nullptr && isSet(mpAlphaBlend))
    {
        return true;
    }
    return isSet(getParam(kAlphaTestEnable));
}

void ZKRMaterial::apply(ZKUTransform const& world, ZKRMaterialCB::CallbackGroup* own)
{
    ZKRGlobalCallbackManager& global = gR->getGlobalCallbackManager();
    applyCallbackToMaterial(global.getGlobalCallbacks(), nullptr);
    applyCallbackToMaterial(global.getGlobalPerMeshCallbacks(), &world);
    // The material's own callbacks run after the global ones, so where both write a parameter the
    // own value stands. The push comes last because it hands over the block as it is at that
    // moment.
    if (own != nullptr)
    {
        applyCallbackToMaterial(*own, nullptr);
    }
    pushParamsToEffect();
}

bool ZKRMaterial::applyCallbackToMaterial(ZKRMaterialCB::CallbackGroup& group, ZKUTransform const* transform)
{
    return mpEffect && mpEffect->runCallbacks(*this, group, transform);
}

void ZKRMaterial::pushParamsToEffect()
{
    // The scroller has to write before applyParams, or the effect would get the values from before
    // this step.
    if (mpUVScroller != nullptr)
    {
        mpUVScroller->applyToMaterial();
    }
    if (mpEffect)
    {
        mpEffect->applyParams(mBytes.data(), mTextures);
    }
}
