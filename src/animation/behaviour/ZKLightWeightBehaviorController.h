#pragma once
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"

class IZKBehaviorComponent;
class IZKEntityMgr;
class IZKHavokPhysicsWorld;
class hkpRigidBody;
class hkpShape;

// The physics of an animated prop: no body that moves, at most one fixed collision body (layer
// "Guidance") so that animals bump into it, placed at the shape's local transform moved by the
// entity's position (the entity's rotation is not applied). Everything else does nothing.
class ZKLightWeightBehaviorController : public ZKHavokEntityPhysicsData, public ZKUListener
{
public:
    static constexpr unsigned int kCollisionFilterInfo = 2;

    // Without a shape no body is made.
    ZKLightWeightBehaviorController(IZKUMessageHandler& handler, ZKEntityHandle const& entity,
                                    IZKEntityMgr const& entities, IZKHavokPhysicsWorld& world,
                                    eControllerType type, hkpShape const* shape, ZKUTransform const& localTransform);
    ~ZKLightWeightBehaviorController() override;

    void addObjectToWorld(ZKUTransform const&) override {}
    void removeObjectFromWorld() override {}
    void syncFromPhysics() override {}
    void syncIntoPhysics() override {}
    void update(float, ZKUTransform const&, ZKUTransform const&) override {}
    void getLinearVelocity(ZKUVector3&) const override {}
    void getAngularVelocity(ZKUVector3&) const override {}
    void processMessage(ZKUMessage const&) override {}

    hkpRigidBody* getCollisionBody() const { return mpCollisionBody; }
    IZKBehaviorComponent* getBehaviorComponent() const { return mpBehavior; }

private:
    void processAnimatedObjectForAnimalCollisionBody(hkpShape const& shape, ZKUTransform const& localTransform);

    IZKBehaviorComponent* mpBehavior = nullptr;
    IZKHavokPhysicsWorld& mWorld;
    IZKEntityMgr const& mEntities;
    ZKUTransform mInitialTransform;
    hkpRigidBody* mpCollisionBody = nullptr;
};
