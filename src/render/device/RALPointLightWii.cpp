/*
 * Builds a hardware light from the point light's values and loads it into a slot.
 */
#include "render/device/RALPointLightWii.h"

#include "core/math/ZKUTransform.h"

void RALPointLightWii::applyTransformedLight(int slot, ZKUTransform const& inverseWorld)
{
    ZKUVector3 const position = inverseWorld.transformPosition(getPosition());
    GXLightObj light;
    GXInitLightColor(&light, toGXColor(getDiffuse()));
    GXInitLightPos(&light, position.x, position.y, position.z);
    GXInitLightAttnK(&light, getK0(), getK1(), getK2());
    // Coefficients 1, 0, 0 make the angle factor 1 in every direction.
    GXInitLightAttnA(&light, 1.0f, 0.0f, 0.0f);
    load(light, slot);
}
