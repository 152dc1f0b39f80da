/*
 * Fills a GX light object from the spot light's values, moved by the inverse world transform, and
 * loads it into a slot.
 */
#include "render/device/RALSpotLightWii.h"

#include "core/math/ZKUTransform.h"

#include <cmath>

namespace
{
constexpr float kFlatSpread = 5.0f;
}

void RALSpotLightWii::applyTransformedLight(int slot, ZKUTransform const& inverseWorld)
{
    ZKUVector3 const position = inverseWorld.transformPosition(getPosition());
    ZKUVector3 direction = inverseWorld.transformDirection(getDirection());
    // The inverse world transform may carry a scale, which would change the direction's length.
    direction.safeNormalize();
    GXLightObj light;
    GXInitLightColor(&light, toGXColor(getDiffuse()));
    GXInitLightPos(&light, position.x, position.y, position.z);
    GXInitLightDir(&light, direction.x, direction.y, direction.z);
    GXInitLightSpot(&light, getCutoffAngle(), getSpotFunction());
    GXInitLightAttnK(&light, 1.0f, 0.0f, 0.0f);
    load(light, slot);
}

GXSpotFn RALSpotLightWii::getSpotFunction() const
{
    // Angles of 30 and 34 give GX_SP_FLAT; 30 and 35 differ by exactly 5 and give GX_SP_SHARP.
    return std::fabs(getCutoffAngle() - getInnerAngle()) < kFlatSpread ? GX_SP_FLAT : GX_SP_SHARP;
}
