#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"

// What the animation side asks of the world to place feet and heads: one ray, the nearest hit.
class hkaRaycastInterface
{
public:
    virtual ~hkaRaycastInterface() = default;

    // True on a hit, with the hit's fraction of the way from fromWS to toWS and its world normal.
    virtual bool castRay(hkVector4 const& fromWS, hkVector4 const& toWS, hkUint32 collisionFilterInfo,
                         hkReal& hitFractionOut, hkVector4& normalWSOut) = 0;
};
