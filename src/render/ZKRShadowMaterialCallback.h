#pragma once
#include "render/material/ZKRMaterialCB.h"

class ZKRGlobalCallbackManager;
class ZKRShadowMapMgr;
class ZKUTransform;

// Hands every mesh drawn the shadow map's matrices and textures, for the materials that take them:
// "WorldToShadowMapUV", "WorldToShadowCamProj", "ShadowDepthMapTexelSize", "PCFTransform0" to
// "PCFTransform3", and the textures "ShadowDepthMap" and "ShadowRampMap".
class ZKRShadowMaterialCallback : public ZKRMaterialCB::CallbackObject
{
public:
    ZKRShadowMaterialCallback(ZKUUniqueID& ids, ZKRGlobalCallbackManager& callbacks);
    ~ZKRShadowMaterialCallback() override;

    // Starts running per mesh for the manager.
    void init(ZKRShadowMapMgr& manager);
    void shutdown();
    void onApply(ZKRMaterialCB::Context& context) override;

    // Maps a light-camera point to (d, 256 d, 1, 0), d its depth over the clip range in 0..1.
    static ZKUTransform depthTransform(float nearClip, float farClip);
    // The four percentage-closer taps: identities moved by three quarters of a texel.
    static ZKUTransform pcfTransform(unsigned int tap, float texelSize);

private:
    ZKRShadowMapMgr* mpManager = nullptr;
    ZKRGlobalCallbackManager& mCallbacks;
};
