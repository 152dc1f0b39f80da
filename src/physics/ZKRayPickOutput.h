#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"

class ZKHavokRayPickedBodyInfo;

// What a pick ray hit: the entity, where along the ray (0 at its start, 1 at its end), the hit
// point and the surface normal there, the body's surface type and sound, its kind, and the record of
// the body hit when the caster keeps them (null otherwise).
struct ZKRayPickOutput
{
    // Bodies of physics systems are marked fixed or movable; others are neither.
    enum eBodyKind : int
    {
        kBodyOther = 0,
        kBodyMovable = 1,
        kBodyFixed = 2,
    };

    ZKEntityHandle entity;
    float fraction = 0.0f;
    ZKUVector3 position;
    ZKUVector3 normal;
    unsigned int surfaceType = 0;
    unsigned int surfaceSound = 0;
    int bodyKind = kBodyOther;
    ZKHavokRayPickedBodyInfo* bodyInfo = nullptr;
};
