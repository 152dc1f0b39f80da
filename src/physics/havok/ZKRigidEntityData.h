#pragma once
#include "core/math/ZKUTransform.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"

class IZKHavokPhysicsWorld;
struct hkQuaternion;
struct hkVector4;

// One kit rigid body of an entity: a copy of a scene body, placed relative to the entity by its
// offset (the scene body's own placement in the scene), so that every entity has bodies of its own
// while the scene's stay untouched. The body leaves the world when the data goes.
class ZKRigidEntityData : public ZKHavokEntityPhysicsData
{
public:
    // A body moves only when entity and body differ by more than this on an axis, so bodies at
    // rest are not disturbed.
    static constexpr float kSyncTolerance = 0.001f;

    // The copy shares the source's shape; with a scale away from 1 it gets a scaled copy of it.
    ZKRigidEntityData(hkpRigidBody const& source, ZKEntityHandle const& parent, IZKHavokPhysicsWorld& world,
                      float scale);
    ~ZKRigidEntityData() override;

    // The body at its offset from transform, into the world; nothing when it is in already.
    void addObjectToWorld(ZKUTransform const& transform) override;
    void removeObjectFromWorld() override;
    hkpRigidBody* getPhysicsRigidBody() const override;
    unsigned int getRigidBodyID() const override;
    void syncFromPhysics() override;
    void syncIntoPhysics() override;
    void applyImpulse(ZKUVector3 const& impulse) override;
    void applyLinearDampening(float const& damping) override;
    void update(float dt, ZKUTransform const& current, ZKUTransform const& target) override;
    void getLinearVelocity(ZKUVector3& out) const override;
    void getAngularVelocity(ZKUVector3& out) const override;

    bool isInWorld() const { return mInWorld; }
    void setPosition(hkVector4 const& position);
    void setRotation(hkQuaternion const& rotation);
    // Moves the body by delta and stops it.
    void translatePhysicsEntity(hkVector4 const& delta) override;
    ZKUTransform const& getOffsetTransform() const { return mOffset; }

protected:
    IZKHavokPhysicsWorld& getPhysicsWorld() const { return mWorld; }

private:
    // Where the body belongs for the entity's world transform.
    ZKUTransform bodyTransformFor(ZKUTransform const& entityTransform) const;

    bool mInWorld = false;
    ZKUTransform mOffset;
    // Its inverse, which every sync to the entity applies.
    ZKUTransform mInverseOffset;
    IZKHavokPhysicsWorld& mWorld;
};
