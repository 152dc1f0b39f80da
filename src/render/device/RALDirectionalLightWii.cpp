/*
 * Turns a direction into a GX light position: one shining along (0, -2, 0) in model space is
 * normalised to (0, -1, 0) and placed at (0, 1.0e18, 0).
 */
#include "render/device/RALDirectionalLightWii.h"

#include "core/math/ZKUTransform.h"

namespace
{
constexpr float kFarAway = 1.0e18f;
}

void RALDirectionalLightWii::applyTransformedLight(int slot, ZKUTransform const& inverseWorld)
{
    ZKUVector3 d = inverseWorld.transformDirection(getDirection());
    // A scale in the world matrix changes the length, so normalising comes after the transform.
    d.safeNormalize();
    ZKUVector3 const position = d * -kFarAway;
    GXLightObj light;
    GXInitLightPos(&light, position.x, position.y, position.z);
    GXInitLightColor(&light, toGXColor(getDiffuse()));
    GXInitLightAttnA(&light, 1.0f, 0.0f, 0.0f);
    GXInitLightAttnK(&light, 1.0f, 0.0f, 0.0f);
    load(light, slot);
}
