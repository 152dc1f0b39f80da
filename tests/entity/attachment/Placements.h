#pragma once
// Placements the attachment tests put entities at.
#include "core/math/ZKUTransform.h"

#include <numbers>

inline ZKUTransform at(float x, float y, float z)
{
    ZKUTransform transform;
    transform.setTranslation(ZKUVector3(x, y, z));
    return transform;
}

// A quarter turn about +Y (+X goes to -Z, +Z to +X), placed at the position.
inline ZKUTransform turnedAt(float x, float y, float z)
{
    ZKUTransform transform;
    transform.set(std::numbers::pi_v<float> / 2.0f, ZKUVector3(0.0f, 1.0f, 0.0f));
    transform.setTranslation(ZKUVector3(x, y, z));
    return transform;
}
