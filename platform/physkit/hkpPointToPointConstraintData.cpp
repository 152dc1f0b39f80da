/*
 * Stores one pivot per body, each in that body's own space, and hands both to Bullet as a
 * point-to-point joint. World-space setup converts one shared point with the two transforms, so
 * the bodies should already stand in their joined pose.
 */
#include "physkit/hkpPointToPointConstraintData.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpConstraintFrames.h"

#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

void hkpPointToPointConstraintData::setInWorldSpace(hkTransform const& bodyATransform, hkTransform const& bodyBTransform,
                                                    hkVector4 const& pivot)
{
    m_pivotA = hkpConstraintFrames::pointInBody(bodyATransform, pivot);
    m_pivotB = hkpConstraintFrames::pointInBody(bodyBTransform, pivot);
}

void hkpPointToPointConstraintData::setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB)
{
    m_pivotA = pivotA;
    m_pivotB = pivotB;
}

btTypedConstraint* hkpPointToPointConstraintData::createBulletConstraint(btRigidBody& a, btRigidBody& b) const
{
    return new btPoint2PointConstraint(a, b, hkpToBullet(m_pivotA), hkpToBullet(m_pivotB));
}
