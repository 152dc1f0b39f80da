#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "physics/havok/IZKHavokConstrainable.h"
#include "resource/eControllerType.h"

class IZKPropertyMap;
class ZKUTransform;
class ZKUVector3;
struct hkStepInfo;
class hkpRigidBody;
class hkpShape;
class hkpWorldObject;

// One kit object of an entity in the physics world (a rigid body here; character controllers add
// others), kept in step with the entity. The base holds one kit reference on its object.
class ZKHavokEntityPhysicsData : public IZKHavokConstrainable
{
public:
    // Below this distance from 1 a scale changes nothing.
    static constexpr float kMinimumConvexRadius = 0.01f;

    ZKHavokEntityPhysicsData(eControllerType type, ZKEntityHandle const& parent);
    ZKHavokEntityPhysicsData(hkpWorldObject* object, ZKEntityHandle const& parent);
    ~ZKHavokEntityPhysicsData() override;
    ZKHavokEntityPhysicsData(ZKHavokEntityPhysicsData const&) = delete;
    ZKHavokEntityPhysicsData& operator=(ZKHavokEntityPhysicsData const&) = delete;

    // Puts the object into the world at transform (the entity's world transform); idempotent.
    virtual void addObjectToWorld(ZKUTransform const& transform) = 0;
    virtual void removeObjectFromWorld() = 0;
    virtual bool hasCharacterProxy() const { return false; }
    virtual hkpRigidBody* getPhysicsRigidBody() const { return nullptr; }
    virtual unsigned int getRigidBodyID() const { return 0; }
    // Body to entity, and entity to body.
    virtual void syncFromPhysics() = 0;
    virtual void syncIntoPhysics() = 0;
    virtual void applyImpulse(ZKUVector3 const&) {}
    virtual void applyLinearDampening(float const&) {}
    // Drives the object onto target within one step of dt.
    virtual void update(float dt, ZKUTransform const& current, ZKUTransform const& target) = 0;
    virtual void getLinearVelocity(ZKUVector3& out) const = 0;
    virtual void getAngularVelocity(ZKUVector3& out) const = 0;
    // One physics step of a character proxy towards desiredPosition with velocity, answering where
    // the proxy got; objects without a proxy answer zero.
    virtual ZKUVector3 integrateProxy(ZKUVector3 const& desiredPosition, ZKUVector3 const& velocity,
                                      hkStepInfo const& step);

    // What constraints hold: the object's body, which nothing moves by default.
    void translatePhysicsEntity(hkVector4 const&) override {}
    void propagateConstraintChange(hkVector4 const&) override {}
    hkpRigidBody* selectHandleFromRigidBodies() override { return getPhysicsRigidBody(); }
    float getRotationRestrictionAmount() override { return 0.0f; }

    void setParent(ZKEntityHandle const& parent) { mParent = parent; }
    ZKEntityHandle const& getParent() const { return mParent; }
    eControllerType getControllerType() const { return mControllerType; }
    // Out of the world and released for good; the data object stays, without body.
    void removePhysicsBody();
    // The rigid-body property map ("MotionType", "Friction", "Restitution", "Mass",
    // "InertiaTensor", "AngularDampening", "CollisionLayer", "IsTrigger") applied to the body.
    void processRigidBodyProperties(IZKPropertyMap const& properties);
    static void processRigidBodyProperties(hkpRigidBody& body, IZKPropertyMap const& properties);
    // Velocities zeroed.
    void zeroOutAllForce();
    // A scaled copy of the shape with one reference for the caller, or null when the scale is
    // within kEpsilon of 1 or the kind of shape cannot be scaled; the source is left alone.
    static hkpShape* scaleShape(hkpShape const& shape, float scale);

protected:
    hkpWorldObject* getWorldObject() const { return mpObject; }
    ZKEntityHandle& parent() { return mParent; }

private:
    ZKEntityHandle mParent;
    hkpWorldObject* mpObject = nullptr;
    eControllerType mControllerType = kControllerNoController;
};
