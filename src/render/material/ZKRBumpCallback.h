#pragma once
#include "render/material/ZKRMaterialCB.h"

class IZKRCameraMgr;
class ZKRGlobalCallbackManager;

// Writes "NormalToEnvMapTexCoordTransform": the mesh's normals turned into the current camera's
// view and mapped from [-1, 1] to environment-map coordinates in [0, 1]. It runs with every mesh
// for as long as it lives.
class ZKRBumpCallback : public ZKRMaterialCB::CallbackObject
{
public:
    ZKRBumpCallback(IZKRCameraMgr const& cameras, ZKUUniqueID& ids, ZKRGlobalCallbackManager& global);
    ~ZKRBumpCallback() override;

    // Without a current camera nothing is written.
    void onApply(ZKRMaterialCB::Context& context) override;

private:
    ZKRGlobalCallbackManager& mGlobal;
    IZKRCameraMgr const& mCameras;
};
