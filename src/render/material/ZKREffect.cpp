/*
 * Owns a device effect and drives it from loading to drawing. After init has built the parameter
 * defaults, translator and matrix handles, a draw goes through begin, beginPass, render, endPass
 * and end. Two flags carry pending work between these calls: mParamsDirty for values not yet
 * committed within a pass, and mDeviceStatesTouched for device states to be synchronised after
 * begin. Material callbacks are resolved once by runCallbacks and kept in mCallbacks until init,
 * reset or a removal message drops them.
 */
#include "render/material/ZKREffect.h"

#include "console/OS.h"
#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRMsg.h"
#include "render/ZKRRemoveGlobalMatCBMessage.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRTransformCache.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALEffect.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALEffectParamInfo.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/device/RALMsg.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <cstring>

RALEffectSemantic const kMODEL_TO_WORLD("WORLD");
RALEffectSemantic const kWORLD_TO_MODEL("WORLDI");
RALEffectSemantic const kVEC_TO_WORLD("WORLDIT");
RALEffectSemantic const kVEC_WORLD_TO_VIEW("VIEWIT");
RALEffectSemantic const kMODEL_TO_VIEW("WORLDVIEW");
RALEffectSemantic const kMODEL_TO_PROJ("WORLDVIEWPROJ");
RALEffectSemantic const kWORLD_TO_VIEW("VIEW");
RALEffectSemantic const kVIEW_TO_WORLD("VIEWI");
RALEffectSemantic const kVIEW_TO_PROJ("PROJECTION");
RALEffectSemantic const kWORLD_TO_PROJ("VIEWPROJ");
RALEffectSemantic const kCAMPOS("CAMPOS");

namespace
{
using Getter = ZKUTransform const& (ZKRTransformCache::*)() const;

// The matrix semantics in the order their handles are kept, with where each value comes from;
// the camera position, the last, is a vector.
struct MatrixSemantic
{
    // A reference to one of the constants above, which live as long as the table does.
    RALEffectSemantic const& semantic;
    Getter getter;
};

// Entry i belongs to mMatrixHandles[i], both when handles are looked up and when values are sent.
// The table must stay shorter than kMatrixCount, because the last slot is the camera position's.
std::array<MatrixSemantic, 10> const kMatrices{{
    {kMODEL_TO_WORLD, &ZKRTransformCache::getWorld},
    {kWORLD_TO_MODEL, &ZKRTransformCache::getWorldI},
    {kVEC_TO_WORLD, &ZKRTransformCache::getWorldIT},
    {kVEC_WORLD_TO_VIEW, &ZKRTransformCache::getViewIT},
    {kMODEL_TO_VIEW, &ZKRTransformCache::getWorldView},
    {kMODEL_TO_PROJ, &ZKRTransformCache::getWorldViewProj},
    {kWORLD_TO_VIEW, &ZKRTransformCache::getView},
    {kVIEW_TO_WORLD, &ZKRTransformCache::getViewI},
    {kVIEW_TO_PROJ, &ZKRTransformCache::getProj},
    {kWORLD_TO_PROJ, &ZKRTransformCache::getViewProj},
}};

// A value reaches the device only when the parameter is no longer than it, so that the device never
// reads past it.
void setDirect(IRALEffect& effect, RALEffectParamInfo const& info, void const* value, unsigned int size)
{
    // A 64-byte matrix can fill a parameter of 64 or 48 bytes, while an 80-byte parameter is not
    // set at all.
    if (info.getSize() <= size)
    {
        info.setDirectValue(effect, static_cast<unsigned char const*>(value));
    }
}
} // namespace

ZKREffect::ZKREffect(ZKUResourceName const& name)
    : ZKUResource(name, kResourceTypeFx), ZKUListener(*IZKUMessageHandler::getMessageManager())
{
    // Until getMatrixParams has run, updateTransforms finds no handle and sends nothing.
    mMatrixHandles.fill(kNoHandle);
    getMessageHandler().subscribeToMessage(ZKRMsg::RemoveGlobalMaterialCallback, this);
    getMessageHandler().subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKREffect::~ZKREffect()
{
    // Unsubscribing comes first, so that no message is handled once the device effect is gone.
    getMessageHandler().unsubscribeToMessage(ZKRMsg::RemoveGlobalMaterialCallback, this);
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
    delete mpRALEffect;
}

// The order of the steps matters. The parameter list must exist before the translator is linked,
// since linking looks parameters up in it, and the matrix handles are indices into the same list.
// Returns false when the device effect cannot be made or read, or when the quality cannot be set.
bool ZKREffect::init(IRALDevice& device, ZKUMemSeeker& file, eFXQuality quality,
                     IZKUResourceManager const& manager)
{
    reset();
    if (!createRALEffect(device) || !mpRALEffect->init(file))
    {
        // begin checks this flag and then reports 0 passes, so an effect that failed to load draws
        // nothing.
        mDisabled = true;
        return false;
    }
    initParamList();
    initSortingFlags();
    loadTranslator(manager);
    if (!setQuality(quality))
    {
        return false;
    }
    getMatrixParams();
    return true;
}

void ZKREffect::reset()
{
    if (mpRALEffect != nullptr)
    {
        mpRALEffect->reset();
    }
    // The entries hold handles and texture indices resolved against the old contents, so they have
    // to be set up anew.
    mCallbacks.clear();
}

bool ZKREffect::createRALEffect(IRALDevice& device)
{
    // An existing device effect is kept and filled again when init runs a second time.
    if (mpRALEffect == nullptr)
    {
        mpRALEffect = device.createEffect();
    }
    return mpRALEffect != nullptr;
}

bool ZKREffect::setQuality(eFXQuality quality)
{
    // Having no renderer at all does not stop the change; a renderer whose device is lost does.
    if ((gR != nullptr && gR->isDeviceLost()) || mpRALEffect == nullptr)
    {
        return false;
    }
    if (!mpRALEffect->setQuality(quality, mDisabled))
    {
        return false;
    }
    // Comes after the change, so that the active flags are read with the new quality in place.
    updateActiveStates();
    return true;
}

// The block ends where the last parameter ends, which relies on offsets that increase with the
// index. A last parameter of 16 bytes at offset 96 gives 112.
unsigned int ZKREffect::getParamDataSize() const
{
    unsigned int const count = mpRALEffect != nullptr ? mpRALEffect->getNumParams() : 0;
    if (count == 0)
    {
        return 0;
    }
    RALEffectParamInfo const& last = *mpRALEffect->getParamInfo(count - 1);
    return last.getOffset() + last.getSize();
}

void ZKREffect::initParamList()
{
    mpRALEffect->initParamList();
    // Sized only now, because the size comes from the list built in the line above. Bytes that no
    // default covers stay zero.
    mDefaultBlock.assign(getParamDataSize(), 0);
    for (unsigned int i = 0; i < mpRALEffect->getNumParams(); ++i)
    {
        RALEffectParamInfo const& info = *mpRALEffect->getParamInfo(i);
        // Parameters lie in increasing offsets, so only a malformed effect places one past the end.
        if (info.getOffset() + info.getSize() <= mDefaultBlock.size())
        {
            info.getDefaultValue(*mpRALEffect, mDefaultBlock.data());
        }
    }
}

void ZKREffect::initSortingFlags()
{
    mAlphaSort = mpRALEffect->queryFlag("AlphaSort", false);
    mPolygonAlphaSort = mpRALEffect->queryFlag("PolygonAlphaSort", false);
}

void ZKREffect::loadTranslator(IZKUResourceManager const& manager)
{
    ZKURefCountedConstPtr<IZKRMaterialTranslator> const shared =
        manager.loadTypedConst<IZKRMaterialTranslator>(ZKUResourceName(mpRALEffect->getParamTranslatorName()),
                                                       true, IZKRMaterialTranslator::getStaticResourceType());
    if (!shared)
    {
        return;
    }
    // Linking stores pointers to this effect's parameters in the translator. Each effect therefore
    // links its own clone; linking the shared one would let effects overwrite each other's
    // pointers.
    mpTranslator = shared->clone();
    if (mpTranslator)
    {
        mpTranslator->linkToEffectParams(*this);
    }
}

ZKURefCountedPtr<IZKRMaterialTranslator> ZKREffect::getMaterialTranslator() const
{
    return mpTranslator;
}

// Looks the semantics up once, so that drawing can go by index. One that the effect lacks gets
// kNoHandle and is passed over in updateTransforms.
void ZKREffect::getMatrixParams()
{
    for (std::size_t i = 0; i < kMatrices.size(); ++i)
    {
        mMatrixHandles[i] = getParamHandle(kMatrices[i].semantic);
    }
    mMatrixHandles[kMatrixCount - 1] = getParamHandle(kCAMPOS);
}

// Needs a device effect; setQuality has made sure of it before calling.
void ZKREffect::updateActiveStates()
{
    for (unsigned int i = 0; i < mpRALEffect->getNumParams(); ++i)
    {
        mpRALEffect->getParamInfo(i)->updateActiveState(*mpRALEffect);
    }
    for (unsigned int i = 0; i < mpRALEffect->getNumTextures(); ++i)
    {
        mpRALEffect->getTextureInfo(i)->updateActiveState(*mpRALEffect);
    }
}

void ZKREffect::getParamDataSizes(unsigned int& blockSize, unsigned int& textureCount) const
{
    blockSize = getParamDataSize();
    textureCount = getNumTextures();
}

// The handle is the parameter's index in the device effect, as getParamInfo expects it, or
// kNoHandle when the effect does not have the semantic.
unsigned int ZKREffect::getParamHandle(RALEffectSemantic const& semantic) const
{
    unsigned int index = kNoHandle;
    if (mpRALEffect == nullptr || mpRALEffect->getParamInfo(semantic, &index) == nullptr)
    {
        return kNoHandle;
    }
    return index;
}

unsigned int ZKREffect::getNumParams() const
{
    return mpRALEffect != nullptr ? mpRALEffect->getNumParams() : 0;
}

RALEffectParamInfo const* ZKREffect::getParamInfo(unsigned int handle) const
{
    if (mpRALEffect == nullptr || handle >= mpRALEffect->getNumParams())
    {
        return nullptr;
    }
    return mpRALEffect->getParamInfo(handle);
}

unsigned int ZKREffect::getNumTextures() const
{
    return mpRALEffect != nullptr ? mpRALEffect->getNumTextures() : 0;
}

RALEffectTextureInfo const* ZKREffect::getTextureInfo(RALEffectSemantic const& semantic) const
{
    return mpRALEffect != nullptr ? mpRALEffect->getTextureInfo(semantic, nullptr) : nullptr;
}

RALEffectTextureInfo const* ZKREffect::getTextureInfo(unsigned int index) const
{
    return index < getNumTextures() ? mpRALEffect->getTextureInfo(index) : nullptr;
}

// Writes index only when the texture is found.
bool ZKREffect::getTextureIndex(ZKString const& name, unsigned int& index) const
{
    RALEffectTextureInfo const* info = getTextureInfo(RALEffectSemantic(name));
    if (info == nullptr)
    {
        return false;
    }
    index = info->getIndex();
    return true;
}

void ZKREffect::applyParams(unsigned char const* block, TextureList const& textures)
{
    if (mpRALEffect == nullptr)
    {
        return;
    }
    mpRALEffect->applyParams(block);
    bindTextures(textures);
    if (mInPass)
    {
        // Values changed within a pass have to be committed before they affect drawing; render
        // does that ahead of its next submit.
        mParamsDirty = true;
    }
}

void ZKREffect::bindTextures(TextureList const& textures)
{
    for (unsigned int i = 0; i < getNumTextures(); ++i)
    {
        RALEffectTextureInfo const& info = *mpRALEffect->getTextureInfo(i);
        if (!info.isActive())
        {
            continue;
        }
        // The list may be shorter than the effect's texture count, or have gaps.
        if (i < textures.size() && textures[i])
        {
            textures[i]->bind(info);
        }
        else
        {
            // Clears the slot, so that a texture bound for an earlier material is not drawn with
            // this one.
            info.setTexture(nullptr);
        }
    }
}

// Returns the number of passes to draw, with 0 for a disabled effect or a missing device effect or
// renderer. The caller must not go on to beginPass after 0, as that method makes no check of its
// own.
unsigned int ZKREffect::begin()
{
    if (mDisabled || mpRALEffect == nullptr || gR == nullptr)
    {
        return 0;
    }
    gR->syncDeviceStates();
    unsigned int const passes = mpRALEffect->begin();
    if (passes != 0)
    {
        // Makes the first render after this call synchronise the device states again, or end if
        // nothing was rendered.
        mDeviceStatesTouched = true;
    }
    return passes;
}

void ZKREffect::beginPass(unsigned int pass)
{
    mpRALEffect->beginPass(pass);
    mInPass = true;
}

// Draws one geometry within the current pass. The geometry is prepared first, so if that fails
// neither the world matrix nor the parameters have changed. A null transform keeps the world
// matrix that was set before.
void ZKREffect::render(IRALDevice& device, ZKRGeometryData* geometry, ZKUTransform const* transform)
{
    if (geometry == nullptr || mpRALEffect == nullptr || gR == nullptr || !geometry->prepare(device))
    {
        return;
    }
    if (transform != nullptr)
    {
        gR->setWorld(*transform);
    }
    // Has to follow setWorld, since the values are taken from the renderer's transform cache, and
    // precede the commit, which is what makes them count for this draw.
    updateTransforms();
    if (mParamsDirty)
    {
        mpRALEffect->commitChanges();
        mParamsDirty = false;
    }
    if (mDeviceStatesTouched)
    {
        gR->syncDeviceStates();
        // Clearing the flag means that further draws before the next begin skip this step.
        mDeviceStatesTouched = false;
    }
    geometry->submit(device);
}

// Relies on render having checked the renderer and the device effect. The values are sent for each
// draw, because the world matrix can differ from one to the next.
void ZKREffect::updateTransforms()
{
    ZKRTransformCache const& cache = gR->getTransformCache();
    for (std::size_t i = 0; i < kMatrices.size(); ++i)
    {
        if (mMatrixHandles[i] != kNoHandle)
        {
            // The getter from the table is called on the cache, and its matrix is laid out as
            // sixteen floats for the device.
            float values[16];
            (cache.*kMatrices[i].getter)().get(values);
            setDirect(*mpRALEffect, *mpRALEffect->getParamInfo(mMatrixHandles[i]), values, sizeof values);
            mParamsDirty = true;
        }
    }
    if (unsigned int const handle = mMatrixHandles[kMatrixCount - 1]; handle != kNoHandle)
    {
        // The camera position goes separately because it is a vector of its own type, not a matrix
        // that the table's getters could return.
        ZKUVector4 const& position = cache.getCamPos();
        setDirect(*mpRALEffect, *mpRALEffect->getParamInfo(handle), &position, sizeof position);
        mParamsDirty = true;
    }
}

void ZKREffect::endPass()
{
    mpRALEffect->endPass();
    mInPass = false;
    // Values still waiting were meant for a draw in this pass, so nothing is left to commit.
    mParamsDirty = false;
}

void ZKREffect::end()
{
    if (mDisabled || mpRALEffect == nullptr || gR == nullptr)
    {
        return;
    }
    mpRALEffect->end();
    // Still set only when no render got as far as synchronising since begin.
    if (mDeviceStatesTouched)
    {
        gR->syncDeviceStates();
        mDeviceStatesTouched = false;
    }
}

// Runs the group's callbacks that apply to this effect and returns true if at least one did. A
// callback seen for the first time is resolved against the given material and cached; later calls
// reuse that entry.
bool ZKREffect::runCallbacks(IZKRMaterial& material, ZKRMaterialCB::CallbackGroup& group,
                             ZKUTransform const* transform)
{
    bool ran = false;
    std::size_t at = 0;
    for (ZKRMaterialCB::CallbackObject* callback : group.getCallbacks())
    {
        // Both lists ascend by the callbacks' creation order, so one walk finds or places each.
        while (at < mCallbacks.size() && mCallbacks[at].callback->getSequence() < callback->getSequence())
        {
            ++at;
        }
        // With 2, 5 and 9 cached and a group of 2 and 7, the walk finds 2 at position 0, stops for
        // 7 at position 2 and inserts it there, giving 2, 5, 7, 9. The position never has to move
        // back.
        if (at == mCallbacks.size() || mCallbacks[at].callback != callback)
        {
            ZKRMaterialCB::CallbackWithParams entry;
            setupCallback(material, *callback, entry);
            mCallbacks.insert(mCallbacks.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        }
        ZKRMaterialCB::CallbackWithParams const& entry = mCallbacks[at];
        if (entry.applies)
        {
            // The context refers to the entry inside mCallbacks, so the list must not change while
            // onApply runs.
            ZKRMaterialCB::Context context{material, entry.parameters, entry.textures, transform};
            callback->onApply(context);
            ran = true;
        }
    }
    return ran;
}

// Resolves a callback's semantics to handles and indices, parameters through the material and
// textures through this effect.
void ZKREffect::setupCallback(IZKRMaterial& material, ZKRMaterialCB::CallbackObject& callback,
                              ZKRMaterialCB::CallbackWithParams& entry) const
{
    entry.callback = &callback;
    unsigned int active = 0;
    for (RALEffectSemantic const& semantic : callback.getParamSemantics())
    {
        ZKRMaterialCB::Parameter record;
        if (unsigned int const handle = material.getParamHandle(semantic); handle != kNoHandle)
        {
            IZKRMaterialParam const* param = material.getParamByHandle(handle);
            record = {handle, param->getSize(), param->isActive()};
        }
        active += record.active ? 1 : 0;
        // Added even when the semantic was not found, so that record n still belongs to the
        // callback's semantic n.
        entry.parameters.push_back(record);
    }
    for (RALEffectSemantic const& semantic : callback.getTextureSemantics())
    {
        ZKRMaterialCB::Texture record;
        if (RALEffectTextureInfo const* info = getTextureInfo(semantic); info != nullptr)
        {
            record = {info->getIndex(), info->isActive()};
        }
        active += record.active ? 1 : 0;
        entry.textures.push_back(record);
    }
    // One active parameter or texture is enough, so a callback with several has to check the
    // active flag of those it uses. An entry that does not apply is cached too, which saves
    // looking it up again.
    entry.applies = active > 0;
}

// Finds the entry by creation order with a binary search, so the callback must still be alive to
// give its sequence number. Returns false for null or for a callback that is not cached.
bool ZKREffect::removeCallback(ZKRMaterialCB::CallbackObject const* callback)
{
    if (callback == nullptr)
    {
        return false;
    }
    auto const found = std::ranges::lower_bound(mCallbacks, callback->getSequence(), {},
                                                [](ZKRMaterialCB::CallbackWithParams const& entry)
                                                { return entry.callback->getSequence(); });
    // The search stops at the first entry not below the sequence number, which may be another
    // callback, hence the comparison of pointers.
    if (found == mCallbacks.end() || found->callback != callback)
    {
        return false;
    }
    mCallbacks.erase(found);
    return true;
}

void ZKREffect::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == RALMsg::DeviceLostOrReset)
    {
        // Before init has made a device effect there is nothing to release or restore.
        if (mpRALEffect == nullptr)
        {
            return;
        }
        if (static_cast<RALDeviceLostOrResetMessage const&>(message).isReset())
        {
            mpRALEffect->onDeviceReset();
        }
        else
        {
            mpRALEffect->onDeviceLost();
        }
    }
    else if (message.getTypeId() == ZKRMsg::RemoveGlobalMaterialCallback)
    {
        // The cache holds plain pointers, so the entry has to go before the callback does.
        removeCallback(static_cast<ZKRRemoveGlobalMatCBMessage const&>(message).getCallback());
    }
}

unsigned int ZKREffect::getResourceSize() const
{
    if (mpRALEffect == nullptr)
    {
        return 0;
    }
    // Counts the parameter block twice, plus one info record per parameter and texture: a block of
    // 112 bytes contributes 224.
    return 2 * getParamDataSize() + mpRALEffect->getParamInfoSize() * mpRALEffect->getNumParams() +
           mpRALEffect->getTextureInfoSize() * mpRALEffect->getNumTextures();
}
