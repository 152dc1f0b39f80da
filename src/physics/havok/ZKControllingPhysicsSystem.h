#pragma once
#include "physics/havok/ZKPhysicsSystem.h"
#include "physics/havok/ZKPoseSyncPhysicalToVisual.h"
#include "physics/havok/ZKSyncRigidBodyToEntity.h"

class IZKEntityMgr;

// The one kind of physics system: it enters and leaves the world whole, brings its entity onto its
// last body (or its ragdoll's stance onto the entity's pose) each sync, and every tenth sync,
// unless the entity is held on the cursor, removes an entity whose body sank into the terrain,
// with a break effect where it was.
class ZKControllingPhysicsSystem final : public ZKPhysicsSystem
{
public:
    static constexpr char16_t const* kBreakParticles = u"particles/AnimalInteraction_Toy_Break_Generic.psys";

    ZKControllingPhysicsSystem(IZKUMessageHandler& bus, ZKURefCountedPtr<ZKGScene> scene,
                               IZKEntityMgr& entities);
    ~ZKControllingPhysicsSystem() override;
    ZKControllingPhysicsSystem(ZKControllingPhysicsSystem const&) = delete;
    ZKControllingPhysicsSystem& operator=(ZKControllingPhysicsSystem const&) = delete;

    // Once; the bodies stay where they were placed, whatever the transform.
    void addObjectToWorld(ZKUTransform const& transform) override;
    // Constraints and actions let go first.
    void removeAllObjectsFromWorld() override;
    eControllerType getControllerType() const override { return kControllerPhysics; }
    bool isInWorld() const { return mInWorld; }
    // True when a body sank into the terrain: its entity is on its way out.
    bool verifyBodies();

protected:
    void initialize() override;
    void updateSynchronizers() override;

private:
    IZKEntityMgr& mEntities;
    ZKSyncRigidBodyToEntity mBodySync;
    ZKPoseSyncPhysicalToVisual mPoseSync;
    bool mInWorld = false;
};
