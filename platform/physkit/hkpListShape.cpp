/*
 * Wraps several child shapes in one Bullet compound, each at the identity transform, and holds a
 * reference on every child for the list's whole life because the compound does not own them.
 */
#include "physkit/hkpListShape.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace
{
btCompoundShape* makeCompound(std::vector<hkpShape const*> const& children)
{
    // The count only reserves room; the children are added below.
    auto* compound = new btCompoundShape(true, static_cast<int>(children.size()));
    for (hkpShape const* child : children)
        compound->addChildShape(btTransform::getIdentity(), child->getBulletShape());
    return compound;
}
} // namespace

hkpListShape::hkpListShape(std::vector<hkpShape const*> const& children)
    : hkpShape(HK_SHAPE_LIST, makeCompound(children)), m_children(children)
{
    for (hkpShape const* child : m_children)
        child->addReference();
}

hkpListShape::~hkpListShape()
{
    for (hkpShape const* child : m_children)
        child->removeReference();
}
