#include "render/material/ZKRBumpCallback.h"

#include "core/math/ZKUTransform.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/material/IZKRMaterial.h"

namespace
{
// Below this length right is taken as zero: the camera looks along the world's up.
constexpr float kParallel = 0.0055f;

// World to bump view: axes right, up and forward at the camera. Up stays the world's (or +X when
// the camera looks straight up or down) and right is left unnormalised, as the maps were made.
ZKUTransform bumpView(ZKRCamera const& camera)
{
    ZKUVector3 forward = camera.getViewDir();
    forward.normalize();
    ZKUVector3 up(0.0f, 1.0f, 0.0f);
    ZKUVector3 right = up.cross(forward);
    if (right.lengthSqr() < kParallel * kParallel)
    {
        up = ZKUVector3(1.0f, 0.0f, 0.0f);
        right = up.cross(forward);
    }
    ZKUTransform view;
    view.setCol(0, right);
    view.setCol(1, up);
    view.setCol(2, forward);
    view.setTranslation(camera.getPosition());
    view.invert();
    return view;
}

// x and y from [-1, 1] to [0, 1]; z dropped.
ZKUTransform toTexCoords()
{
    ZKUTransform map;
    map.setCol(0, ZKUVector3(0.5f, 0.0f, 0.0f));
    map.setCol(1, ZKUVector3(0.0f, 0.5f, 0.0f));
    map.setCol(2, ZKUVector3(0.0f, 0.0f, 0.0f));
    map.setTranslation(ZKUVector3(0.5f, 0.5f, 0.0f));
    return map;
}
} // namespace

ZKRBumpCallback::ZKRBumpCallback(IZKRCameraMgr const& cameras, ZKUUniqueID& ids,
                                 ZKRGlobalCallbackManager& global)
    : CallbackObject(ids), mGlobal(global), mCameras(cameras)
{
    addParamSemantic("NormalToEnvMapTexCoordTransform");
    mGlobal.addGlobalPerMeshCallback(this);
}

ZKRBumpCallback::~ZKRBumpCallback()
{
    mGlobal.removeGlobalPerMeshCallback(this);
}

void ZKRBumpCallback::onApply(ZKRMaterialCB::Context& context)
{
    ZKRCamera const* camera = mCameras.getCurrentCamera();
    if (context.parameters.empty() || !context.parameters[0].active || camera == nullptr)
    {
        return;
    }
    ZKUTransform const& world = context.transform != nullptr ? *context.transform : ZKUTransform::identity();
    ZKUTransform result;
    world.mult(bumpView(*camera), result);
    result.mult(toTexCoords(), result);
    float values[16];
    result.get(values);
    context.material.setCallbackDataParam(context.parameters[0], values);
}
