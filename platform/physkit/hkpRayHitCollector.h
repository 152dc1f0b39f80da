#pragma once
#include "hkbase/hkBaseTypes.h"

class hkpCollidable;
struct hkpShapeRayCastOutput;

// Receives the hits of a world ray; hits beyond the early-out fraction are not reported.
class hkpRayHitCollector
{
public:
    virtual ~hkpRayHitCollector() = default;
    virtual void addRayHit(hkpCollidable const& collidable, hkpShapeRayCastOutput const& hit) = 0;

    hkReal m_earlyOutHitFraction = 1.0f;
};
