#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"

// One cell of a light matrix: a small directional light.
struct ZKRMiniDirLight
{
    // The light between a and b at fraction f: colours blended and then scaled by the global
    // percentages, the direction blended and normalised. Opposite directions that cancel keep a's.
    static ZKRMiniDirLight interp(ZKRMiniDirLight const& a, ZKRMiniDirLight const& b, float f,
                                  float diffusePercent, float specularPercent);

    ZKUColor diffuse = ZKUColor::kWhite;
    ZKUColor specular = ZKUColor::kWhite;
    // The way the light shines.
    ZKUVector3 direction{0.0f, 0.0f, -1.0f};
    float intensity = 1.0f;
};
