/*
 * Wraps a Bullet sphere, replacing an unusable radius with 0 before the base class sees it.
 */
#include "physkit/hkpSphereShape.h"

#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace
{
hkReal checkedSphereRadius(hkReal radius)
{
    return hkpFinite::check(radius, "sphere radius") && radius >= 0.0f ? radius : 0.0f;
}
} // namespace

hkpSphereShape::hkpSphereShape(hkReal radius) : hkpSphereShape(checkedSphereRadius(radius), Checked{}) {}

hkpSphereShape::hkpSphereShape(hkReal radius, Checked)
    : hkpConvexShape(HK_SHAPE_SPHERE, new btSphereShape(radius), radius)
{
}

void hkpSphereShape::applyRadius()
{
    // The Bullet sphere is resized in place, so bodies that share it keep the same object.
    static_cast<btSphereShape*>(getBulletShape())->setUnscaledRadius(getRadius());
}
