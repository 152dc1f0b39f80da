/*
 * Answers box and ray queries for a collision shape by asking the Bullet shape it owns. Queries
 * work in the shape's own frame, with no world needed, and results are converted back to kit
 * types.
 */
#include "physkit/hkpShape.h"

#include "physkit/hkAabb.h"
#include "physkit/hkpBullet.h"
#include "physkit/hkpShapeRayCastInput.h"
#include "physkit/hkpShapeRayCastOutput.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

hkpShape::~hkpShape()
{
    delete m_bullet;
}

void hkpShape::getAabb(hkTransform const& localToWorld, hkReal tolerance, hkAabb& out) const
{
    btVector3 min;
    btVector3 max;
    m_bullet->getAabb(hkpToBullet(localToWorld), min, max);
    btVector3 const widen(tolerance, tolerance, tolerance);
    out.m_min = hkpFromBullet(min - widen);
    out.m_max = hkpFromBullet(max + widen);
}

bool hkpShape::castRay(hkpShapeRayCastInput const& input, hkpShapeRayCastOutput& output) const
{
    btVector3 const from = hkpToBullet(input.m_from);
    btVector3 const to = hkpToBullet(input.m_to);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // Starting from the caller's fraction lets one output run over several shapes: with 0.4
    // already found, a hit at 0.6 changes nothing and the call answers false.
    result.m_closestHitFraction = output.m_hitFraction;
    btCollisionObject object;
    object.setCollisionShape(m_bullet);
    btTransform const identity = btTransform::getIdentity();
    btCollisionObjectWrapper wrapper(nullptr, m_bullet, &object, identity, -1, -1);
    btCollisionWorld::rayTestSingleInternal(btTransform(btMatrix3x3::getIdentity(), from),
                                            btTransform(btMatrix3x3::getIdentity(), to), &wrapper, result);
    if (!result.hasHit() || result.m_closestHitFraction >= output.m_hitFraction)
        return false;
    output.m_hitFraction = result.m_closestHitFraction;
    // The temporary object sits at the identity, so Bullet's world normal is already in the
    // shape's frame.
    output.m_normal = hkpFromBullet(result.m_hitNormalWorld.normalized());
    return true;
}
