/*
 * Passes a ray to the physics world and hands back the hit fraction and normal of its result.
 */
#include "behaviour/hkbDefaultRaycastInterface.h"

#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"
#include "physkit/hkpWorldRayCastOutput.h"

bool hkbDefaultRaycastInterface::castRay(hkVector4 const& fromWS, hkVector4 const& toWS, hkUint32 collisionFilterInfo,
                                         hkReal& hitFractionOut, hkVector4& normalWSOut)
{
    if (!m_world)
        return false;
    hkpWorldRayCastInput input;
    input.m_from = fromWS;
    input.m_to = toWS;
    input.m_filterInfo = collisionFilterInfo;
    hkpWorldRayCastOutput output;
    m_world->castRay(input, output);
    // On a miss, as without a world, both outputs keep the caller's values, so read them only when
    // this returns true.
    if (!output.hasHit())
        return false;
    hitFractionOut = output.m_hitFraction;
    normalWSOut = output.m_normal;
    return true;
}
