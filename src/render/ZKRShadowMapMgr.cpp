/*
 * Owns the shadow camera, the device's shadow map and the textures wrapped around it, and runs the
 * depth pass once they exist. init builds them step by step and gives up through fail, which tears
 * down what was made. Between beginGenerate and endGenerate the shadow depth mode is the current
 * material mode. Device messages switch mEnabled, which both of those calls test, or start init
 * again.
 */
#include "render/ZKRShadowMapMgr.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "render/IZKRLightManager.h"
#include "render/ZKRCamera.h"
#include "render/ZKRLightContext.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowCamera.h"
#include "render/ZKRShadowMap.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALShadowMap.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMsg.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialModeManager.h"
#include "resource/IZKUResourceManager.h"

#include "console/OS.h"

namespace
{
constexpr eAllocBucket kBucket = static_cast<eAllocBucket>(41);
// The least the device's second capability must report for shadow maps.
constexpr unsigned int kShadowCapability = 4;
} // namespace

ZKRShadowMapMgr::ZKRShadowMapMgr(IZKUMessageHandler& handler, IZKUResourceManager& resources,
                                 ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                 ZKRGlobalCallbackManager& callbacks)
    : ZKUListener(handler), mCallback(ids, callbacks), mResources(resources), mModes(modes)
{
    // Subscribing here and not in init means that a manager whose init failed still hears of a
    // device reset and can try again.
    getMessageHandler().subscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

ZKRShadowMapMgr::~ZKRShadowMapMgr()
{
    shutdown();
    getMessageHandler().unsubscribeToMessage(RALMsg::DeviceLostOrReset, this);
}

bool ZKRShadowMapMgr::checkConfig() const
{
    return gR != nullptr && gR->getDeviceCaps().value1 >= kShadowCapability;
}

bool ZKRShadowMapMgr::fail()
{
    shutdown();
    return false;
}

bool ZKRShadowMapMgr::init()
{
    if (!checkConfig())
    {
        OSReport("The render device cannot take shadow maps; the game draws without shadows.\n");
        return fail();
    }
    mpShadowCamera = new (kBucket) ZKRShadowCamera();
    IRALDevice* const device = gR->getRALDevice();
    // A missing camera, device or map all end as a null mpDeviceMap, so the one check below covers
    // the three.
    mpDeviceMap = mpShadowCamera != nullptr && device != nullptr ? device->createShadowMap() : nullptr;
    if (mpDeviceMap == nullptr)
    {
        return fail();
    }
    mpShadowMap = new (kBucket) ZKRShadowMap(*mpDeviceMap);
    if (!mpShadowMap)
    {
        return fail();
    }
    // The ramp is optional: without one mpRampMap stays null and init carries on.
    if (IRALTexture* const ramp = mpDeviceMap->getRampMap(); ramp != nullptr)
    {
        mpRampMap = new (kBucket) ZKRRALTextureWrapper(ramp);
    }
    mCallback.init(*this);
    mModeHandle = mModes.getModeHandle(kShadowDepthModeName);
    // The mode is required, while the material loaded next is not: if it cannot be had, the mode
    // simply gets no default from here.
    if (mModeHandle == IZKRMaterialModeManager::kNoMode)
    {
        return fail();
    }
    ZKURefCountedPtr<IZKRMaterial> const depth = mResources.loadTyped<IZKRMaterial>(
        ZKUResourceName(kShadowDepthMaterialName), true, IZKRMaterial::getStaticResourceType());
    if (depth)
    {
        mModes.setDefaultModeMat(mModeHandle, depth.get());
    }
    // Set last, because beginGenerate and endGenerate take mEnabled as proof that mpShadowMap
    // exists and do not test the pointer.
    mEnabled = true;
    return true;
}

void ZKRShadowMapMgr::shutdown()
{
    // The shadow map refers to *mpDeviceMap and the ramp wrapper to that map's texture, so both
    // are let go before the device map is deleted. Nulling the pointers lets this run again, as it
    // does when the destructor follows a failed init.
    mpShadowMap = nullptr;
    mpRampMap = nullptr;
    delete mpDeviceMap;
    mpDeviceMap = nullptr;
    delete mpShadowCamera;
    mpShadowCamera = nullptr;
    mCallback.shutdown();
    mEnabled = false;
}

bool ZKRShadowMapMgr::beginGenerate(ZKRCamera const& viewCamera, ZKRAABox const& focusBox)
{
    if (gR == nullptr)
    {
        return false;
    }
    gR->getViewport(mSavedViewport);
    if (!mEnabled)
    {
        return false;
    }
    IZKRLightManager* const lights = gR->getLightMgr();
    ZKRLightContext const* const context = lights != nullptr ? lights->currentLightContext() : nullptr;
    if (context == nullptr)
    {
        return false;
    }
    bool const ok = mpShadowMap->beginGenerate(*mpShadowCamera, viewCamera,
                                               context->getPrimaryLightDirection(), focusBox);
    // The mode is pushed only when the pass has begun. endGenerate pops without checking for that,
    // so it belongs only after a true result from here.
    if (ok)
    {
        mModes.pushCurrentMode(mModeHandle);
    }
    return ok;
}

bool ZKRShadowMapMgr::endGenerate(ZKRCamera const& viewCamera, bool restoreViewport)
{
    if (!mEnabled)
    {
        return false;
    }
    mModes.popCurrentMode();
    bool const ok = mpShadowMap->endGenerate();
    if (gR != nullptr)
    {
        // The viewer's matrices go back on the renderer.
        gR->setProj(viewCamera.getProjMatrix());
        gR->setView(viewCamera.getViewMatrix(), viewCamera.getPosition());
        // The saved viewport dates from beginGenerate; when restoreViewport is false, the caller
        // is left to set its own.
        if (restoreViewport)
        {
            gR->setViewport(mSavedViewport);
        }
    }
    return ok;
}

void ZKRShadowMapMgr::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == RALMsg::DeviceLostOrReset)
    {
        // The handler takes the opposite sense of isReset(): a reset message passes lost = false.
        handleDeviceLostAndReset(!static_cast<RALDeviceLostOrResetMessage const&>(message).isReset());
    }
}

// With a device map, the map handles the event first and shadows then go off on a loss and on
// again after a reset. Without one, a loss needs no action and a reset runs the whole of init
// again.
void ZKRShadowMapMgr::handleDeviceLostAndReset(bool lost)
{
    if (mpDeviceMap != nullptr)
    {
        IRALDevice* const device = gR != nullptr ? gR->getRALDevice() : nullptr;
        if (device != nullptr)
        {
            mpDeviceMap->handleDeviceLostAndReset(*device, lost);
        }
        mEnabled = !lost;
    }
    else if (!lost)
    {
        init();
    }
}
