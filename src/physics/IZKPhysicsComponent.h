#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/IZKPropertyMap.h"
#include "animation/ZKRSkeleton.h"
#include "physics/IZKPhysicsConstraint.h"
#include "resource/eControllerType.h"

#include <algorithm>
#include <vector>

class IZKGSceneAnimation;
class IZKGSceneCameras;
class IZKGScenePhysics;
class IZKBehaviorComponent;
class IZKCollisionCallbackHandler;
class IZKEntityMgr;
class IZKHavokPhysicsWorld;
class IZKPhysicsEntityAction;
class IZKPhysicsShapePool;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKWater;
class ZKEntityHandle;
class IZKWorldRayCast;
class ZKULineSegment;
class ZKUTransform;
class ZKUVector3;
class ZKUMsgCollision;
class ZKHavokQuerySet;

// The rigid bodies of one entity in the physics world, held in the entity's "PhysicsComponent"
// property. Every kind of component answers the whole contract; an operation a kind has no use for
// does nothing and answers zero or null.
class IZKPhysicsComponent : public ZKURefCounted
{
public:
    virtual ~IZKPhysicsComponent() = default;

    // The component an entity holds under "PhysicsComponent"; null when it holds none.
    static IZKPhysicsComponent* of(IZKPropertyMap const& entity)
    {
        auto const* held =
            entity.getCheckedPointer<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken);
        return held != nullptr ? held->get() : nullptr;
    }

    // Adds the bodies to the world at the placement.
    virtual void addObjectToWorld(ZKUTransform const& transform) = 0;
    // Pushes the owning entity's world transform into every body.
    virtual void syncIntoPhysics() = 0;
    // Applies a rigid-body property map that names its body ("RigidBodyName").
    virtual void updateRigidBody(IZKPropertyMap const& properties) = 0;
    // Applies a rigid-body property map that names no body.
    virtual void processRigidBodyProperties(IZKPropertyMap const& properties) = 0;
    virtual bool hasCharacterProxy() const = 0;
    virtual bool containsRigidBodyID(unsigned int id) const = 0;
    // Whether the segment meets one of the bodies placed at the entity transform; on a hit the
    // point and normal are written.
    virtual bool rayCollideAgainstRigid(ZKUTransform const& entityTransform, ZKULineSegment const& segment,
                                        float length, ZKUVector3& point, ZKUVector3& normal,
                                        bool firstHitOnly, eZKCollisionLayer layer) = 0;
    // A placement near transform where the bodies collide with nothing.
    virtual bool getCollisionPoint(IZKWorldRayCast const& rayCast, ZKUTransform const& transform,
                                   ZKUTransform& out) = 0;
    // Scales every body by s.
    virtual void setScale(float s) = 0;
    virtual void getAngularVelocity(ZKUVector3& out) const = 0;
    // Attaches the action to the bodies; the caller keeps owning it.
    virtual void addAction(IZKPhysicsEntityAction& action) = 0;
    // Moves the bodies to the position at once.
    virtual void teleportPhysicsComponent(ZKUVector3 const& position) = 0;
    virtual void applyImpulse(ZKUVector3 const& impulse) = 0;
    // Takes the body of that id out of the world; it stays the entity's.
    virtual void removeObjectFromWorld(unsigned int id) { (void)id; }
    // Drops the body of that id for good.
    virtual void removePhysicsBody(unsigned int id) { (void)id; }
    virtual void applyLinearDampening(float const& damping) { (void)damping; }
    // The average over the bodies; zero without any.
    virtual void getLinearVelocity(ZKUVector3& out) const { out = ZKUVector3(); }
    // Stops every body, linear and angular.
    virtual void zeroOutAllForce() {}
    // Every body goes onto the layer, outside any system group.
    virtual void setCollisionFilterInfo(eZKCollisionLayer layer) { (void)layer; }
    virtual eControllerType getControllerType() const { return kControllerNoController; }
    // Brings back the bodies' own parameters after a change, such as an attachment's.
    virtual void resetToOriginalParams() {}
    // The action lets go of the bodies; harmless when it holds none of them.
    virtual void removeAction(IZKPhysicsEntityAction& action) { (void)action; }
    // The models of the scene file the bodies came from; null when there is none.
    virtual IZKGSceneAnimation* getSceneAnimation() { return nullptr; }
    // Kept for its owner, never used by the component.
    virtual ZKHavokQuerySet* getQuerySet() const { return nullptr; }
    virtual void setQuerySet(ZKHavokQuerySet* querySet) { (void)querySet; }
    // The cameras and helpers of the scene file the bodies came from; null when it has none.
    virtual IZKGSceneCameras const* getSceneCameras() const { return nullptr; }
    // The physics of the scene file the bodies came from; null when there is none.
    virtual IZKGScenePhysics const* getScenePhysics() const { return nullptr; }

    // Appends one animation controller per model of the scene the component was built on.
    virtual void createAnimationControllersFromScene(ZKRSkeleton::Controllers& out) = 0;
    // Builds the bodies of the entity for its controller type.
    virtual void initializePhysics(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                   ZKEntityHandle const& entity, eControllerType controllerType,
                                   IZKPhysicsShapePool* shapePool, IZKWater* water,
                                   IZKHavokPhysicsWorld* world) = 0;
    virtual void removeAllObjectsFromWorld() = 0;
    // Drops the bodies for good ("PhysicsDisabled").
    virtual void removeAllPhysicsBodies() = 0;
    // Whether the owning entity's updater must copy state between the entity and the bodies.
    virtual bool requiresPhysicsSync() const = 0;
    // Copies the simulated body state to the owning entity.
    virtual void syncFromPhysics() = 0;
    // Drives the bodies from the animated entity for the frame.
    virtual void update(float deltaSeconds, ZKUTransform const& transformA, ZKUTransform const& transformB,
                        IZKBehaviorComponent* behaviour) = 0;
    // One physics step of the entity's character proxy towards desiredPosition with velocity over
    // deltaSeconds, answering where the proxy got; zero for an entity without a proxy.
    virtual ZKUVector3 integrateCharacterProxy(ZKUVector3 const& desiredPosition, ZKUVector3 const& velocity,
                                               float deltaSeconds)
    {
        (void)desiredPosition;
        (void)velocity;
        (void)deltaSeconds;
        return {};
    }
    // Hands the bodies to the constraint, which holds them until removeConstraint; a component
    // without bodies to hold leaves the constraint alone.
    virtual void applyConstraint(IZKPhysicsConstraint&) {}
    // The constraint lets go; harmless when it holds nothing.
    virtual void removeConstraint(IZKPhysicsConstraint& constraint) { constraint.removeConstraint(); }

    // Every kind of component keeps its entity's collision handlers alike. A handler registers once;
    // one that is not registered is not removed. The handler stays the caller's.
    void addCollisionCallback(IZKCollisionCallbackHandler* handler)
    {
        if (handler != nullptr && std::find(mCollisionHandlers.begin(), mCollisionHandlers.end(), handler) ==
                                      mCollisionHandlers.end())
        {
            mCollisionHandlers.push_back(handler);
        }
    }
    void removeCollisionCallback(IZKCollisionCallbackHandler* handler)
    {
        auto const found = std::find(mCollisionHandlers.begin(), mCollisionHandlers.end(), handler);
        if (found != mCollisionHandlers.end())
        {
            mCollisionHandlers.erase(found);
        }
    }
    bool hasCollisionCallback(IZKCollisionCallbackHandler const* handler) const
    {
        return std::find(mCollisionHandlers.begin(), mCollisionHandlers.end(), handler) != mCollisionHandlers.end();
    }
    // Hands a collision whose second party is this component's entity to every handler; a handler
    // may remove itself or others meanwhile.
    void handleCollision(ZKUMsgCollision const& collision);

private:
    std::vector<IZKCollisionCallbackHandler*> mCollisionHandlers;
};

#include "physics/IZKCollisionCallbackHandler.h"

inline void IZKPhysicsComponent::handleCollision(ZKUMsgCollision const& collision)
{
    for (std::size_t i = 0; i < mCollisionHandlers.size(); ++i)
    {
        IZKCollisionCallbackHandler* const handler = mCollisionHandlers[i];
        handler->handleCollision(collision);
        // A handler that went away takes its slot along: the next one now stands there.
        if (i < mCollisionHandlers.size() && mCollisionHandlers[i] != handler)
        {
            --i;
        }
    }
}

