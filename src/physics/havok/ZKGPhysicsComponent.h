#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "physics/IZKPhysicsComponent.h"

#include <vector>

class ZKGScene;
class IZKGScenePhysics;
class ZKHavokEntityAction;
class ZKHavokEntityPhysicsData;
class hkpRigidBody;

// An entity's plain physics component: the entity physics data objects made from its scene's
// bodies when it initialises, to which almost every operation goes, in list order. Without scene
// bodies it stays empty and needs no sync.
class ZKGPhysicsComponent : public IZKPhysicsComponent
{
public:
    explicit ZKGPhysicsComponent(ZKURefCountedPtr<ZKGScene> scene);
    ~ZKGPhysicsComponent() override;
    ZKGPhysicsComponent(ZKGPhysicsComponent const&) = delete;
    ZKGPhysicsComponent& operator=(ZKGPhysicsComponent const&) = delete;

    void addObjectToWorld(ZKUTransform const& transform) override;
    void syncIntoPhysics() override;
    // The data object whose body's name is the map's "RigidBodyName" takes the map.
    void updateRigidBody(IZKPropertyMap const& properties) override;
    void processRigidBodyProperties(IZKPropertyMap const& properties) override;
    bool hasCharacterProxy() const override;
    bool containsRigidBodyID(unsigned int id) const override;
    bool rayCollideAgainstRigid(ZKUTransform const& entityTransform, ZKULineSegment const& segment,
                                float length, ZKUVector3& point, ZKUVector3& normal, bool firstHitOnly,
                                eZKCollisionLayer layer) override;
    // Moves out's translation to where the straight way from transform first meets the world
    // (layer "RayCollidesWithOnlyWorld"); false, out unchanged, when nothing is in the way.
    bool getCollisionPoint(IZKWorldRayCast const& rayCast, ZKUTransform const& transform,
                           ZKUTransform& out) override;
    // Takes effect for the bodies made afterwards.
    void setScale(float s) override { mScale = s; }
    void getAngularVelocity(ZKUVector3& out) const override;
    // The action works on the entity's bodies until they leave the world.
    void addAction(IZKPhysicsEntityAction& action) override;
    // Each data object in turn is handed to the constraint.
    void applyConstraint(IZKPhysicsConstraint& constraint) override;
    void teleportPhysicsComponent(ZKUVector3 const&) override {}
    void applyImpulse(ZKUVector3 const& impulse) override;
    IZKGSceneCameras const* getSceneCameras() const override;
    void createAnimationControllersFromScene(ZKRSkeleton::Controllers& out) override;
    void initializePhysics(IZKUMessageHandler& handler, IZKEntityMgr& entities, ZKEntityHandle const& entity,
                           eControllerType controllerType, IZKPhysicsShapePool* shapePool, IZKWater* water,
                           IZKHavokPhysicsWorld* world) override;
    void removeAllObjectsFromWorld() override;
    void removeAllPhysicsBodies() override;
    bool requiresPhysicsSync() const override { return !mData.empty(); }
    // The entity follows its first moving body; fixed bodies never move, and further moving bodies
    // follow the entity, so one entity never takes two placements in one sync.
    void syncFromPhysics() override;
    void update(float deltaSeconds, ZKUTransform const& transformA, ZKUTransform const& transformB,
                IZKBehaviorComponent* behaviour) override;
    // Ragdoll and Behavior entities integrate their first data object's proxy.
    ZKUVector3 integrateCharacterProxy(ZKUVector3 const& desiredPosition, ZKUVector3 const& velocity,
                                       float deltaSeconds) override;

    void removeObjectFromWorld(unsigned int id) override;
    void removePhysicsBody(unsigned int id) override;
    void applyLinearDampening(float const& damping) override;
    void getLinearVelocity(ZKUVector3& out) const override;
    void zeroOutAllForce() override;
    void setCollisionFilterInfo(eZKCollisionLayer layer) override;
    eControllerType getControllerType() const override { return mControllerType; }
    // Plain bodies keep their parameters: nothing to bring back.
    void resetToOriginalParams() override {}
    void removeAction(IZKPhysicsEntityAction& action) override;
    IZKGSceneAnimation* getSceneAnimation() override;
    ZKHavokQuerySet* getQuerySet() const override { return mpQuerySet; }
    void setQuerySet(ZKHavokQuerySet* querySet) override { mpQuerySet = querySet; }
    IZKGScenePhysics const* getScenePhysics() const override;
    std::vector<ZKHavokEntityPhysicsData*> const& getPhysicsData() const { return mData; }

private:
    // Taken out of the actions before the bodies leave the world, which would take the actions along.
    void detachActions();

    std::vector<ZKHavokEntityPhysicsData*> mData;
    std::vector<ZKHavokEntityAction*> mActions;
    ZKURefCountedPtr<ZKGScene> mScene;
    eControllerType mControllerType = kControllerNoController;
    float mScale = 1.0f;
    IZKHavokPhysicsWorld* mpWorld = nullptr;
    ZKHavokQuerySet* mpQuerySet = nullptr;
};
