/*
 * Casts a ray in the body's local space and turns the hit normal back to world space. setRigidBody
 * must have accepted a body first, and that body must stay alive, since only its pointer is kept.
 */
#include "physics/havok/ZKShapeRayCast.h"

#include "core/math/ZKUTransform.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"

bool ZKShapeRayCast::setRigidBody(hkpRigidBody const* body)
{
    mpBody = body != nullptr && body->getShape() != nullptr ? body : nullptr;
    return mpBody != nullptr;
}

bool ZKShapeRayCast::castRay(ZKUVector3 const& from, ZKUVector3 const& to, float& fraction,
                             ZKUVector3& normal)
{
    if (mpBody == nullptr)
    {
        return false;
    }
    ZKUTransform const bodyTransform = ZKHavokUtil::toEngine(mpBody->getTransform());
    ZKUTransform toLocal = bodyTransform;
    toLocal.invert();
    mInput.m_from = ZKHavokUtil::toKit(toLocal.transformPosition(from));
    mInput.m_to = ZKHavokUtil::toKit(toLocal.transformPosition(to));
    // The output object is reused between casts, so an earlier hit has to be cleared.
    mOutput.reset();
    if (!mpBody->getShape()->castRay(mInput, mOutput))
    {
        return false;
    }
    // The fraction needs no conversion, being a share of the ray's length.
    fraction = mOutput.m_hitFraction;
    normal = bodyTransform.transformDirection(ZKHavokUtil::toEngine(mOutput.m_normal));
    return true;
}
