#pragma once
#include "animphys/hkaRaycastInterface.h"

class hkpWorld;

// Casts the animation side's rays into a physics world: the nearest hit of the bodies the ray's
// filter info meets. A world-less interface hits nothing.
class hkbDefaultRaycastInterface : public hkaRaycastInterface
{
public:
    explicit hkbDefaultRaycastInterface(hkpWorld const* world)
        : m_world(world)
    {
    }

    bool castRay(hkVector4 const& fromWS, hkVector4 const& toWS, hkUint32 collisionFilterInfo, hkReal& hitFractionOut,
                 hkVector4& normalWSOut) override;

private:
    hkpWorld const* m_world;
};
