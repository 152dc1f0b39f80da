#pragma once
#include "animation/IZKBehavioralAttachmentManager.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUListener.h"
#include "physkit/hkMatrix3.h"

#include <vector>

class IZKEntity;
class IZKHavokPhysicsWorld;
class IZKUMessageHandler;
class hkpRigidBody;
struct hkbHandle;

// Keeps the entities attached to other entities' bones through the kit's attachment manager: each
// frame the kit moves the held bodies, and the entities that became held or free get "IsAttached"
// and their body calmed for carrying or restored.
class ZKHavokBehavioralAttachmentManager final : public IZKBehavioralAttachmentManager, public ZKUListener
{
public:
    // The physics world gives the frame's step; "AttachmentCleanup" forgets freed entities.
    ZKHavokBehavioralAttachmentManager(IZKHavokPhysicsWorld const& world, IZKUMessageHandler& handler);
    ~ZKHavokBehavioralAttachmentManager() override;

    void update() override;
    void init(IZKEntityMgr* entities) override;
    hkbAttachmentManager* getAttachmentManager() override { return mpKit; }
    bool entityIsAttacher(ZKEntityHandle const& attacher, ZKEntityHandle& attachee) const override;
    bool entityIsAttachee(ZKEntityHandle const& attachee, ZKEntityHandle& attacher) const override;
    bool attachmentExists(ZKEntityHandle const& attacher, ZKEntityHandle const& attachee) const override;

    void processMessage(ZKUMessage const& message) override;

    // The held entities, in the order they were taken up.
    std::vector<ZKEntityHandle> const& getAttachedEntities() const { return mAttached; }

private:
    // A side's body: bone 0 of a character's ragdoll, else the handle's body.
    static hkpRigidBody* sideBody(hkbHandle const& side);
    ZKEntityHandle sideEntity(hkbHandle const& side) const;
    bool isAttachee(unsigned int guid) const;
    void updateAttachedEntities();
    void detachFreedEntities();
    void attachNewEntities();
    void restoreBody(IZKEntity& entity, hkpRigidBody& body, std::size_t entry);
    static void calmAttachmentBody(hkpRigidBody& body);
    void erase(std::size_t entry);

    IZKHavokPhysicsWorld const& mWorld;
    hkbAttachmentManager* mpKit;
    IZKEntityMgr* mpEntities = nullptr;
    // Parallel: the held entity, its body and the body's inertia before it was calmed.
    std::vector<ZKEntityHandle> mAttached;
    std::vector<hkpRigidBody*> mBodies;
    std::vector<hkMatrix3> mInertias;
};
