#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "physics/havok/IZKHavokPostStepListener.h"
#include "physics/havok/ZKHavokTriggerMessageSender.h"
#include "physkit/hkpCollisionListener.h"

#include <utility>
#include <vector>

class IZKEntityMgr;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKHavokPhysicsWorld;
class ZKUMsgCollision;
class ZKUVector3;
class hkpRigidBody;

// One setting's collision rules and reports. It installs the setting's group filter from its
// "CollisionMatrix" (496 entries, one per pair of layers 1-31 row by row; 0 stops the pair; a
// missing or short matrix leaves the missing pairs colliding, with one report), and turns the
// world's contacts into messages: a body with the trigger property (666) never pushes the other
// and sends "TriggerHit" to its owner once as the other enters it (the kit adds contact points all
// the way through; a pair counts as entering again only after a step without contact); a body touching the
// kill plane (filter info exactly 12) has its entity destroyed, after the step; every other contact between
// two entities' bodies sends "CollisionDetected".
//
// Its owner (the setting) makes it when the setting loads, after the physics world exists, and
// destroys it when the setting goes, before the world; in between the world steps it. Entities
// the kill plane meets in a step are destroyed right after that step.
class ZKHavokCollisionManager : public hkpCollisionListener, public IZKHavokPostStepListener
{
public:
    static constexpr int kMatrixEntries = 496;
    static constexpr int kKillPlaneFilterInfo = 12;
    static constexpr float kImpactThreshold = 1.0f;
    static constexpr float kRollingEpsilon = 0.05f;

    ZKHavokCollisionManager(IZKUMessageHandler& handler, IZKEntityMgr& entities, ZKHavokPhysicsWorld& world,
                            ZKURefCountedConstPtr<IZKPropertyMap> const& setting, IZKErrorHandler& errors);
    ~ZKHavokCollisionManager() override;
    ZKHavokCollisionManager(ZKHavokCollisionManager const&) = delete;
    ZKHavokCollisionManager& operator=(ZKHavokCollisionManager const&) = delete;

    void contactPointAddedCallback(hkpContactPointAddedEvent& event) override;
    void contactPointConfirmedCallback(hkpContactPointConfirmedEvent&) override {}
    void contactPointRemovedCallback(hkpContactPointRemovedEvent&) override {}
    void contactProcessCallback(hkpContactProcessEvent& event) override;
    void postStep() override;

    // 0, 1 or 2 by the speed and by how the contact point moves with the bodies.
    static int calculateCollisionType(ZKUVector3 const& firstVelocity, ZKUVector3 const& secondVelocity,
                                      hkpRigidBody const& a, hkpRigidBody const& b,
                                      ZKUVector3 const& position, float speed);

private:
    void initCollisionFilters(IZKPropertyMap const* setting);
    // True when one of the bodies is the kill plane; the other's entity is then marked for
    // destruction.
    bool killPlaneCollision(hkpRigidBody const& a, hkpRigidBody const& b);
    void sendCollisionMessage(hkpRigidBody const& a, hkpRigidBody const& b, ZKUVector3 const& position,
                              ZKUVector3 const& normal, float speed, bool newContact, bool trigger);
    // The handlers registered with the physics component of the entity with that GUID, if any.
    void callCollisionHandlers(unsigned int guid, ZKUMsgCollision const& message);

    IZKUMessageHandler& mHandler;
    IZKEntityMgr& mEntities;
    ZKHavokPhysicsWorld& mWorld;
    IZKErrorHandler& mErrors;
    ZKHavokTriggerMessageSender mTriggerSender;
    using BodyPair = std::pair<unsigned int, unsigned int>;

    // Marks the trigger pair in contact this step; true when it was not in contact the step before.
    bool touchTrigger(hkpRigidBody const& a, hkpRigidBody const& b);

    // GUIDs the kill plane met during the step.
    std::vector<unsigned int> mDoomed;
    // Trigger pairs (body uids) in contact at the last step, and those seen in this one.
    std::vector<BodyPair> mTriggerContacts;
    std::vector<BodyPair> mTriggerContactsNow;
};
