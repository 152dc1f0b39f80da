#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "render/IZKRShadowManager.h"
#include "render/ZKRShadowMaterialCallback.h"
#include "render/device/RALViewport.h"
#include "render/material/ZKRRALTextureWrapper.h"

class IRALShadowMap;
class IZKRMaterialModeManager;
class IZKUResourceManager;
class ZKRGlobalCallbackManager;
class ZKRShadowMap;

// Owns the dynamic shadow: the device shadow map and its texture resource, the ramp, the shadow
// camera, the material mode "shadowDepthMap" that draws every caster with the depth material, and
// the per-mesh callback that hands the map to the materials that take shadows. A device loss
// disables it until the reset.
class ZKRShadowMapMgr : public IZKRShadowManager, public ZKUListener
{
public:
    static constexpr char16_t const* kShadowDepthMaterialName = u"Materials/shadows_depthmap";
    static constexpr char const* kShadowDepthModeName = "shadowDepthMap";

    ZKRShadowMapMgr(IZKUMessageHandler& handler, IZKUResourceManager& resources, ZKUUniqueID& ids,
                    IZKRMaterialModeManager& modes, ZKRGlobalCallbackManager& callbacks);
    ~ZKRShadowMapMgr() override;
    ZKRShadowMapMgr(ZKRShadowMapMgr const&) = delete;
    ZKRShadowMapMgr& operator=(ZKRShadowMapMgr const&) = delete;

    // Creates everything on the renderer's device; false, with all of it released, when the
    // device cannot take shadow maps or any piece cannot be had.
    bool init() override;
    void shutdown();
    // The device's capabilities allow shadow maps.
    bool checkConfig() const;
    // False when disabled, without a current light context or when the map cannot begin; only a
    // successful begin pushes the depth mode, so endGenerate follows only that.
    bool beginGenerate(ZKRCamera const& viewCamera, ZKRAABox const& focusBox) override;
    bool endGenerate(ZKRCamera const& viewCamera, bool restoreViewport) override;
    void setIntensity(float intensity) override { mIntensity = intensity; }
    float getIntenisty() const override { return mIntensity; }
    bool isEnabled() const override { return mEnabled; }
    ZKRShadowCamera* getShadowCamera() override { return mpShadowCamera; }
    ZKRShadowCamera const* getShadowCamera() const { return mpShadowCamera; }
    ZKRShadowMap const* getShadowMap() const { return mpShadowMap.get(); }
    IZKRTexture const* getShadowRampMap() const { return mpRampMap.get(); }

    void processMessage(ZKUMessage const& message) override;
    void handleDeviceLostAndReset(bool lost);

private:
    bool fail();

    IRALShadowMap* mpDeviceMap = nullptr;
    ZKURefCountedPtr<ZKRShadowMap> mpShadowMap;
    ZKRShadowCamera* mpShadowCamera = nullptr;
    ZKURefCountedPtr<ZKRRALTextureWrapper> mpRampMap;
    float mIntensity = 1.0f;
    bool mEnabled = false;
    ZKRShadowMaterialCallback mCallback;
    IZKUResourceManager& mResources;
    unsigned int mModeHandle = ~0u;
    RALViewport mSavedViewport;
    IZKRMaterialModeManager& mModes;
};
