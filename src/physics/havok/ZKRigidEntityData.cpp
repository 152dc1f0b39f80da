/*
 * Keeps one cloned rigid body and its entity in step, in whichever direction the caller asks for.
 * The constructor fixes the offset between the two: syncIntoPhysics and addObjectToWorld apply it
 * to the entity's transform to place the body, and syncFromPhysics applies its inverse to place
 * the entity. The in-world flag pairs each adding with one removal, which the destructor makes up
 * for if it is still due. The movers and velocity getters work on the body directly and tolerate
 * its absence.
 */
#include "physics/havok/ZKRigidEntityData.h"

#include "animkit/hkQuaternion.h"
#include "core/math/FloatEqual.h"
#include "entity/IZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"

#include <cmath>

namespace
{
// A copy of the scene body, its own reference handed to the data object.
hkpRigidBody* ZKRigidEntityDataCopy(hkpRigidBody const& source, float scale)
{
    hkpRigidBody* const copy = source.clone();
    // A null result leaves the clone on the shape it shares with the source.
    if (hkpShape* const scaled = ZKHavokEntityPhysicsData::scaleShape(*source.getShape(), scale))
    {
        copy->replaceShape(scaled);
        // The body holds the shape by now, so the reference that came with the scaled shape is
        // given up.
        scaled->removeReference();
    }
    return copy;
}

} // namespace

ZKRigidEntityData::ZKRigidEntityData(hkpRigidBody const& source, ZKEntityHandle const& parent,
                                     IZKHavokPhysicsWorld& world, float scale)
    : ZKHavokEntityPhysicsData(ZKRigidEntityDataCopy(source, scale), parent),
      mOffset(ZKHavokUtil::toEngine(source.getTransform())), mInverseOffset(mOffset), mWorld(world)
{
    // The initialiser list copied mOffset, which is declared earlier and so already set; here the
    // copy becomes the inverse.
    mInverseOffset.invert();
    // The data object took its own reference; the one of the copy goes.
    getWorldObject()->removeReference();
}

ZKRigidEntityData::~ZKRigidEntityData()
{
    // The body has to leave while the base still holds it, and mWorld is a plain reference, so the
    // world must outlive any data object that is still in it.
    removeObjectFromWorld();
}

hkpRigidBody* ZKRigidEntityData::getPhysicsRigidBody() const
{
    return static_cast<hkpRigidBody*>(getWorldObject());
}

unsigned int ZKRigidEntityData::getRigidBodyID() const
{
    hkpRigidBody const* const body = getPhysicsRigidBody();
    return body != nullptr ? body->getUid() : 0;
}

ZKUTransform ZKRigidEntityData::bodyTransformFor(ZKUTransform const& entityTransform) const
{
    // The factor order matters: mInverseOffset * (mOffset * entity) gives the entity's transform
    // back, which is what syncFromPhysics relies on.
    return mOffset * entityTransform;
}

void ZKRigidEntityData::addObjectToWorld(ZKUTransform const& transform)
{
    hkpRigidBody* const body = getPhysicsRigidBody();
    // A call for a body already in the world returns before the transform is set, so it does not
    // move the body either.
    if (mInWorld || body == nullptr)
    {
        return;
    }
    body->setTransform(ZKHavokUtil::toKit(bodyTransformFor(transform)));
    mWorld.addPhysicsEntity(body);
    mInWorld = true;
}

void ZKRigidEntityData::removeObjectFromWorld()
{
    // This makes a repeated removal harmless and lets the destructor call in for a body that was
    // never added.
    if (!mInWorld)
    {
        return;
    }
    mWorld.removePhysicsEntity(getPhysicsRigidBody());
    mInWorld = false;
}

void ZKRigidEntityData::syncIntoPhysics()
{
    hkpRigidBody* const body = getPhysicsRigidBody();
    IZKEntity const* const entity = parent().getConst();
    if (body == nullptr || entity == nullptr)
    {
        return;
    }
    hkTransform const target = ZKHavokUtil::toKit(bodyTransformFor(entity->getWorldTransform()));
    hkQuaternion const rotation = ZKHavokUtil::rotationOf(target);
    hkVector4 const& position = body->getPosition();
    hkQuaternion const current = body->getRotation();
    // q and -q are one rotation.
    float const sign = current.dot(rotation) < 0.0f ? -1.0f : 1.0f;
    bool const samePosition = FloatEqual(position.x, target.m_translation.x, kSyncTolerance) &&
                              FloatEqual(position.y, target.m_translation.y, kSyncTolerance) &&
                              FloatEqual(position.z, target.m_translation.z, kSyncTolerance);
    // The sign brings both quaternions to the same side before they are compared. With current (0,
    // 0.6, 0, 0.8) and target (0, -0.6, 0, -0.8) the dot product is -1, so sign is -1 and the
    // target's y becomes 0.6, a match; without it the body would be set again although nothing
    // turned.
    bool const sameRotation = FloatEqual(current.m_vec.x, sign * rotation.m_vec.x, kSyncTolerance) &&
                              FloatEqual(current.m_vec.y, sign * rotation.m_vec.y, kSyncTolerance) &&
                              FloatEqual(current.m_vec.z, sign * rotation.m_vec.z, kSyncTolerance);
    if (samePosition && sameRotation)
    {
        return;
    }
    body->setPositionAndRotation(target.m_translation, rotation);
}

void ZKRigidEntityData::syncFromPhysics()
{
    hkpRigidBody const* const body = getPhysicsRigidBody();
    IZKEntity* const entity = parent().operator->();
    if (body == nullptr || entity == nullptr)
    {
        return;
    }
    // Taking the offset out puts the entity at its own origin and not at the body's. With an
    // offset of 1 along y and nothing rotated, a body at y 5 puts the entity at y 4.
    entity->setWorldTransform(mInverseOffset * ZKHavokUtil::toEngine(body->getTransform()), true);
}

void ZKRigidEntityData::applyImpulse(ZKUVector3 const& impulse)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        // A sleeping body is woken first. Its velocities are then cleared, so the impulse alone
        // decides the motion and repeated impulses do not add up: an impulse of 10 on a mass of 2
        // gives a speed of 5, however fast the body was.
        body->activate();
        body->setLinearVelocity({});
        body->setAngularVelocity({});
        body->applyLinearImpulse(ZKHavokUtil::toKit(impulse));
    }
}

void ZKRigidEntityData::applyLinearDampening(float const& damping)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        body->setLinearDamping(damping);
    }
}

void ZKRigidEntityData::update(float dt, ZKUTransform const&, ZKUTransform const& target)
{
    hkpRigidBody* const body = getPhysicsRigidBody();
    // A step of zero has no inverse for the key frame call below.
    if (body == nullptr || dt <= 0.0f)
    {
        return;
    }
    hkTransform const placed = ZKHavokUtil::toKit(target);
    // The body gets the velocities that carry it to the target within one step, and is not set
    // there directly. With dt 0.02 the factor is 50, so a gap of 0.1 asks for a speed of 5. The
    // target is used as the body's own placement; mOffset is not applied here.
    hkpKeyFrameUtility::applyHardKeyFrame(placed.m_translation, ZKHavokUtil::rotationOf(placed), 1.0f / dt,
                                          body);
}

void ZKRigidEntityData::getLinearVelocity(ZKUVector3& out) const
{
    hkpRigidBody const* const body = getPhysicsRigidBody();
    // The result is written even without a body, so a caller never reads a stale vector.
    out = body != nullptr ? ZKHavokUtil::toEngine(body->getLinearVelocity()) : ZKUVector3();
}

void ZKRigidEntityData::getAngularVelocity(ZKUVector3& out) const
{
    hkpRigidBody const* const body = getPhysicsRigidBody();
    out = body != nullptr ? ZKHavokUtil::toEngine(body->getAngularVelocity()) : ZKUVector3();
}

void ZKRigidEntityData::setPosition(hkVector4 const& position)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        body->setPosition(position);
    }
}

void ZKRigidEntityData::setRotation(hkQuaternion const& rotation)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        body->setRotation(rotation);
    }
}

void ZKRigidEntityData::translatePhysicsEntity(hkVector4 const& delta)
{
    if (hkpRigidBody* const body = getPhysicsRigidBody())
    {
        hkVector4 const& p = body->getPosition();
        // The sum is complete before setPosition runs, so it does not matter if p refers to the
        // position being changed.
        body->setPosition({p.x + delta.x, p.y + delta.y, p.z + delta.z, 0.0f});
        body->setLinearVelocity({});
        body->setAngularVelocity({});
    }
}
