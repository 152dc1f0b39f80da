#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "property/keys/eZKSurfaceType.h"

// What a pick ray hit: the entity, where along the ray (0 at its start, 1 at its end), the hit
// point, the surface normal there and the kind of surface.
struct ZKRayPickOutput
{
    ZKEntityHandle entity;
    float fraction = 0.0f;
    ZKUVector3 position;
    ZKUVector3 normal;
    eZKSurfaceType surface = kSurfaceTypeInvalid;
};
