/*
 * Changes a convex shape's radius: the value is stored before applyRadius() runs, because an
 * override may read it through getRadius().
 */
#include "physkit/hkpConvexShape.h"

#include "physkit/hkpFinite.h"

hkpConvexShape::hkpConvexShape(hkpShapeType type, btCollisionShape* bullet, hkReal radius)
    : hkpShape(type, bullet), m_radius(radius)
{
}

void hkpConvexShape::setRadius(hkReal radius)
{
    if (!hkpFinite::check(radius, "shape radius") || radius < 0.0f)
        return;
    m_radius = radius;
    applyRadius();
    noteChanged();
}
