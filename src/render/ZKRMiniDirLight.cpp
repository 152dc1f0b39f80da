/*
 * Blends two directional lights into one, using the light matrix's colour helpers and keeping the
 * direction at unit length where it can.
 */
#include "render/ZKRMiniDirLight.h"

#include "render/ZKRLightMatrix.h"

namespace
{
// Below this squared length a blended direction has cancelled out.
constexpr float kCancelled = 1.0e-12f;
} // namespace

// The percentages scale the blended colours only, not the intensity. f is not clamped here: 0
// gives a's values and 1 gives b's, before scaling and normalizing.
ZKRMiniDirLight ZKRMiniDirLight::interp(ZKRMiniDirLight const& a, ZKRMiniDirLight const& b, float f,
                                        float diffusePercent, float specularPercent)
{
    ZKRMiniDirLight out;
    out.diffuse = ZKRLightMatrix::applyGlobalLightModifier(ZKRLightMatrix::lerp(a.diffuse, b.diffuse, f),
                                                           diffusePercent);
    out.specular = ZKRLightMatrix::applyGlobalLightModifier(ZKRLightMatrix::lerp(a.specular, b.specular, f),
                                                            specularPercent);
    out.direction = a.direction + (b.direction - a.direction) * f;
    // Opposite directions cancel: (0, -1, 0) and (0, 1, 0) at f = 0.5 give a zero vector, which
    // has no direction to normalize, so a's is used.
    if (out.direction.lengthSqr() > kCancelled)
    {
        out.direction.normalize();
    }
    else
    {
        out.direction = a.direction;
    }
    out.intensity = a.intensity + f * (b.intensity - a.intensity);
    return out;
}
