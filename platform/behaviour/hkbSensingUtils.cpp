/*
 * Runs a closest-point query against the world with a temporary sphere that is never added to it.
 */
#include "behaviour/hkbSensingUtils.h"

#include "physkit/hkTransform.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpCollisionInput.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"

#include <cmath>

void hkbSensingUtils::getClosestPointsToSphere(hkpWorld const* world, hkVector4 const& position, hkReal sphereRadius,
                                               hkReal tolerance, hkpCdPointCollector& collector)
{
    // The negated comparisons reject NaN along with zero and negative values.
    if (!world || !(sphereRadius > 0.0f) || !std::isfinite(sphereRadius) || !(tolerance > 0.0f) || !std::isfinite(tolerance))
        return;
    auto* sphere = new hkpSphereShape(sphereRadius);
    hkTransform transform;
    transform.setTranslation(position);
    hkpCollidable collidable(sphere, &transform);
    // The world's collision input is copied so that the tolerance changes for this query alone.
    // The sphere and transform must outlive the query, as the collidable points to both.
    hkpCollisionInput input = *world->getCollisionInput();
    input.m_tolerance = tolerance;
    world->getClosestPoints(&collidable, input, collector);
    sphere->removeReference();
}
