/*
 * Builds and resizes a Bullet box whose core is the half extents and whose margin is the radius.
 * Sizes are cleaned before the Bullet shape is made, and every later change rewrites the core from
 * m_halfExtents.
 */
#include "physkit/hkpBoxShape.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace
{
bool acceptable(hkVector4 const& h)
{
    return hkpFinite::check(h, "box half extents") && h.x >= 0.0f && h.y >= 0.0f && h.z >= 0.0f;
}

hkVector4 checkedExtents(hkVector4 const& h)
{
    return acceptable(h) ? hkVector4{h.x, h.y, h.z, 0.0f} : hkVector4{};
}

hkReal checkedRadius(hkReal r)
{
    return hkpFinite::check(r, "box radius") && r >= 0.0f ? r : 0.0f;
}

// The simulation's box has its shell inside its extents, so it is built with the outer size.
btBoxShape* makeBox(hkVector4 const& h, hkReal r)
{
    auto* box = new btBoxShape(hkpToBullet(h) + btVector3(r, r, r));
    box->setMargin(r);
    // Bullet derives the core by subtracting the margin from the outer size; setting it directly
    // leaves exactly h, without rounding.
    box->setImplicitShapeDimensions(hkpToBullet(h));
    return box;
}
} // namespace

hkpBoxShape::hkpBoxShape(hkVector4 const& halfExtents, hkReal radius)
    : hkpBoxShape(checkedExtents(halfExtents), checkedRadius(radius), Checked{})
{
}

hkpBoxShape::hkpBoxShape(hkVector4 const& halfExtents, hkReal radius, Checked)
    : hkpConvexShape(HK_SHAPE_BOX, makeBox(halfExtents, radius), radius), m_halfExtents(halfExtents)
{
}

void hkpBoxShape::setHalfExtents(hkVector4 const& halfExtents)
{
    if (!acceptable(halfExtents))
        return;
    m_halfExtents = {halfExtents.x, halfExtents.y, halfExtents.z, 0.0f};
    static_cast<btBoxShape*>(getBulletShape())->setImplicitShapeDimensions(hkpToBullet(m_halfExtents));
    noteChanged();
}

void hkpBoxShape::applyRadius()
{
    auto* box = static_cast<btBoxShape*>(getBulletShape());
    // Bullet's setMargin keeps the outer size and alters the core instead: going from radius 0.05
    // to 0.1 would shrink a core of 1 to 0.95, so the next line must follow it.
    box->setMargin(getRadius());
    box->setImplicitShapeDimensions(hkpToBullet(m_halfExtents));
}
