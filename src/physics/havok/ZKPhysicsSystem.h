#pragma once
#include "animkit/hkQsTransform.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "hkbase/hkVector4.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/IZKHavokConstrainable.h"
#include "physkit/hkMatrix3.h"

#include <vector>

class IZKCollisionGroup;
class ZKGScene;
class ZKHavokEntityAction;
class hkaRagdollInstance;
class hkpPhysicsSystem;
class hkpRigidBody;
class hkpWorld;

// The physics of an entity whose bodies move freely under the simulation (controller type
// Physics): a clone of the kit system its scene's movable bodies make, or a clone of the scene's
// ragdoll. The simulation always leads: each sync brings the entity onto its bodies, and the
// entity's placement reaches the bodies only when they are first placed and through explicit moves.
// The bodies of one system share a system group of their own, so they never collide with each other.
//
// Its owner (the game's entity factory) makes it, calls initializePhysics once; the entity manager
// puts it in and out of the world; the entity updater calls syncFromPhysics once a frame.
class ZKPhysicsSystem : public IZKPhysicsComponent, public IZKHavokConstrainable, public ZKUListener
{
public:
    static constexpr float kMinMass = 0.05f;
    static constexpr float kInertiaScale = 10.0f;
    static constexpr float kMaxLinearVelocity = 100000.0f;
    static constexpr float kFixedBodyValue = 100.0f;
    static constexpr unsigned int kVerificationPeriod = 10;
    static constexpr unsigned int kRestoreDelay = 30;
    static constexpr float kParticleLift = 0.2f;
    static inline float sMaxFrictionTorque = 2.5f;

    ZKPhysicsSystem(IZKUMessageHandler& bus, ZKURefCountedPtr<ZKGScene> scene);
    ~ZKPhysicsSystem() override;
    ZKPhysicsSystem(ZKPhysicsSystem const&) = delete;
    ZKPhysicsSystem& operator=(ZKPhysicsSystem const&) = delete;

    // IZKPhysicsComponent. What a freely moving system has no use for does nothing.
    void syncIntoPhysics() override {}
    void updateRigidBody(IZKPropertyMap const&) override {}
    void processRigidBodyProperties(IZKPropertyMap const&) override {}
    bool hasCharacterProxy() const override { return false; }
    bool containsRigidBodyID(unsigned int) const override { return false; }
    bool rayCollideAgainstRigid(ZKUTransform const&, ZKULineSegment const&, float, ZKUVector3&, ZKUVector3&,
                                bool, eZKCollisionLayer) override
    {
        return false;
    }
    bool getCollisionPoint(IZKWorldRayCast const&, ZKUTransform const&, ZKUTransform&) override
    {
        return false;
    }
    void setScale(float) override {}
    void removeAllPhysicsBodies() override {}
    void update(float, ZKUTransform const&, ZKUTransform const&, IZKBehaviorComponent*) override {}
    bool requiresPhysicsSync() const override { return true; }
    // The first call only marks the system synced; see the class comment.
    void syncFromPhysics() override;
    // Moves every body so that the first one stands at position.
    void teleportPhysicsComponent(ZKUVector3 const& position) override;
    // Each movable body gets the impulse times its mass.
    void applyImpulse(ZKUVector3 const& impulse) override;
    // Averages over all bodies, fixed ones included; zero without bodies.
    void getLinearVelocity(ZKUVector3& out) const override;
    void getAngularVelocity(ZKUVector3& out) const override;
    // The movable bodies join the action until they leave the world.
    void addAction(IZKPhysicsEntityAction& action) override;
    void removeAction(IZKPhysicsEntityAction& action) override;
    void applyConstraint(IZKPhysicsConstraint& constraint) override;
    void removeConstraint(IZKPhysicsConstraint& constraint) override;
    // The bodies' first velocities, inertia, friction and damping come back on the 31st sync after.
    void resetToOriginalParams() override { mRestore = true; }
    void createAnimationControllersFromScene(ZKRSkeleton::Controllers& out) override;
    IZKGScenePhysics const* getScenePhysics() const override;
    IZKGSceneCameras const* getSceneCameras() const override;
    // Type and water are not used: a system is always one of type Physics, and floats as bodies do.
    void initializePhysics(IZKUMessageHandler& handler, IZKEntityMgr& entities, ZKEntityHandle const& entity,
                           eControllerType type, IZKPhysicsShapePool* shapePool, IZKWater* water,
                           IZKHavokPhysicsWorld* world) override;

    // "DisableFoodandAnimalCollision" and "EnableFoodandAnimalCollision" for the entity.
    void processMessage(ZKUMessage const& message) override;

    // IZKHavokConstrainable.
    void translatePhysicsEntity(hkVector4 const& offset) override;
    // Each body in turn moves on by offset and gains it as velocity; a body that would then sink
    // into something puts it and every body before it back where they were, and ends the change.
    void propagateConstraintChange(hkVector4 const& offset) override;
    // Body 0 (body 1 when body 0 is fixed), or a later movable body lying further along x; null
    // without bodies.
    hkpRigidBody* selectHandleFromRigidBodies() override;
    float getRotationRestrictionAmount() override;

    std::vector<hkpRigidBody*> const& getBodies() const;
    std::vector<hkQsTransform> const& getStanceModelSpace() const { return mStance; }
    ZKEntityHandle getOwningEntity() const { return mEntity; }
    hkaRagdollInstance* getRagdoll() const { return mpRagdoll; }
    static bool fixed(hkpRigidBody const* body);
    static bool notFixed(hkpRigidBody const* body) { return !fixed(body); }

protected:
    // Clones the templates and places the clone's bodies.
    virtual void initialize() = 0;
    virtual void updateSynchronizers() = 0;

    // Gives the bodies their mass floor, system group, placement at the entity and scaled inertia.
    void setRigidBodies(IZKCollisionGroup const* group, hkaRagdollInstance* ragdoll);
    void addParentToRigidBodies();
    void clearConstraints();
    void clearActions();
    hkpWorld* getKitWorld() const { return mpWorld; }
    hkaRagdollInstance* getTemplateRagdoll() const { return mpTemplateRagdoll; }
    hkpPhysicsSystem* getTemplateSystem() const { return mpTemplateSystem; }
    ZKGScene& getScene() const { return *mScene; }
    unsigned int getSyncCount() const { return mSyncCount; }
    void resetSyncCount() { mSyncCount = 0; }
    // The clone whose bodies the system moves.
    hkaRagdollInstance* mpRagdoll = nullptr;
    hkpPhysicsSystem* mpSystem = nullptr;

private:
    // What a body had before the system changed it; one record, of the last body treated. The kit
    // derives the inverse inertia from the inertia, so restoring the inertia restores both.
    struct OriginalParams
    {
        hkVector4 angularVelocity;
        float friction = 0.0f;
        float angularDamping = 0.0f;
        hkMatrix3 inertia;
    };

    void prepareSceneBodies();
    void processSceneForInteractableShapes(IZKPhysicsShapePool* pool);
    void setRigidBodyProperties(hkpRigidBody& body, unsigned int groupId, hkaRagdollInstance* ragdoll);
    void syncEntityPositionToPhysical();
    void restoreOriginalParams();
    void setFoodCollision(unsigned int filterInfo);
    bool penetrates(hkpRigidBody const& body) const;

    ZKEntityHandle mEntity;
    hkpWorld* mpWorld = nullptr;
    hkaRagdollInstance* mpTemplateRagdoll = nullptr;
    hkpPhysicsSystem* mpTemplateSystem = nullptr;
    hkQsTransform mWorldFromModel;
    std::vector<hkQsTransform> mStance;
    ZKURefCountedPtr<ZKGScene> mScene;
    bool mFirstSync = true;
    bool mSubscribed = false;
    std::vector<IZKPhysicsConstraint*> mConstraints;
    std::vector<ZKHavokEntityAction*> mActions;
    std::vector<hkVector4> mRecordedPositions;
    unsigned int mSyncCount = 0;
    unsigned int mRestoreCount = 0;
    bool mRestore = false;
    OriginalParams mOriginal;
};
