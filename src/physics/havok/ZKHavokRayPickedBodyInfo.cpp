/*
 * Measures a picked body straight from the shape and body pointers stored at the pick, without
 * asking the world again.
 */
#include "physics/havok/ZKHavokRayPickedBodyInfo.h"

#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

void ZKHavokRayPickedBodyInfo::calculatePosition(ZKUVector3& out) const
{
    out = mpBody != nullptr ? ZKHavokUtil::toEngine(mpBody->getPosition()) : ZKUVector3();
}

float ZKHavokRayPickedBodyInfo::calculateHeight() const
{
    hkpShape const* shape = mpShape;
    if (shape != nullptr && shape->getType() == HK_SHAPE_CONVEX_TRANSLATE)
    {
        shape = static_cast<hkpConvexTranslateShape const*>(shape)->getChildShape();
    }
    if (shape == nullptr || shape->getType() != HK_SHAPE_CAPSULE)
    {
        return -1.0f;
    }
    auto const& capsule = static_cast<hkpCapsuleShape const&>(*shape);
    // Only y counts: radius 0.5 with end points at y 0 and 1 gives 2, and a capsule lying flat
    // gives just 1.
    return 2.0f * capsule.getRadius() + std::fabs(capsule.getVertex(0).y - capsule.getVertex(1).y);
}
