/*
 * Carries a convex child in a Bullet compound of one child, which holds the transform. The
 * compound points at the child's own Bullet shape, so the reference on the child has to last as
 * long as this object.
 */
#include "physkit/hkpConvexTransformShape.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpFinite.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace
{
hkTransform checked(hkTransform const& t)
{
    return hkpFinite::check(t, "child shape transform") ? t : hkTransform();
}

btCompoundShape* makeCompound(hkpConvexShape const* child, hkTransform const& t)
{
    auto* compound = new btCompoundShape(false, 1);
    compound->addChildShape(hkpToBullet(t), child->getBulletShape());
    return compound;
}
} // namespace

// The transform is checked before delegating, so the compound and m_transform get the same finite
// value.
hkpConvexTransformShape::hkpConvexTransformShape(hkpConvexShape const* child, hkTransform const& transform)
    : hkpConvexTransformShape(HK_SHAPE_CONVEX_TRANSFORM, child, checked(transform))
{
}

// child must not be null: its Bullet shape and its radius are read before the body runs.
hkpConvexTransformShape::hkpConvexTransformShape(hkpShapeType type, hkpConvexShape const* child,
                                                 hkTransform const& transform)
    : hkpConvexShape(type, makeCompound(child, transform), child->getRadius()), m_child(child), m_transform(transform)
{
    const_cast<hkpConvexShape*>(m_child)->addReference();
}

hkpConvexTransformShape::~hkpConvexTransformShape()
{
    const_cast<hkpConvexShape*>(m_child)->removeReference();
}
