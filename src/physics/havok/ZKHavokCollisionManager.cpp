/*
 * Listens to the contacts of the physics world and turns them into trigger messages, collision
 * messages and the removal of entities that touch a kill plane. The contact callbacks send their
 * messages at once but only note trigger pairs and doomed GUIDs; postStep then makes the noted
 * pairs those of the last step and destroys the doomed entities. The constructor registers both
 * listeners and installs the layer filter, and the destructor unregisters through the same world,
 * which therefore has to outlive the manager.
 */
#include "physics/havok/ZKHavokCollisionManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "hkbase/hkMonitorStream.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyLists.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Null for a missing collidable and for an owner that is not an entity, such as a phantom; the
// callbacks then ignore the contact. The cast relies on the object type having been tested first.
hkpRigidBody* ZKHavokCollisionManagerBodyOf(hkpCollidable const* collidable)
{
    hkpWorldObject* const owner = collidable != nullptr ? collidable->getOwner() : nullptr;
    return owner != nullptr && owner->getObjectType() == hkpWorldObject::OBJECT_ENTITY
               ? static_cast<hkpRigidBody*>(owner)
               : nullptr;
}

// Includes the body's spin, which its linear velocity leaves out: a wheel rolling without slip has
// a velocity near zero where it touches the ground.
ZKUVector3 ZKHavokCollisionManagerPointVelocity(hkpRigidBody const& body, ZKUVector3 const& point)
{
    hkVector4 velocity;
    body.getPointVelocity(ZKHavokUtil::toKit(point), velocity);
    return ZKHavokUtil::toEngine(velocity);
}
} // namespace

ZKHavokCollisionManager::ZKHavokCollisionManager(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                                 ZKHavokPhysicsWorld& world,
                                                 ZKURefCountedConstPtr<IZKPropertyMap> const& setting,
                                                 IZKErrorHandler& errors)
    : mHandler(handler), mEntities(entities), mWorld(world), mErrors(errors), mTriggerSender(handler)
{
    mWorld.getWorld()->addCollisionListener(this);
    mWorld.addPostStepListener(this);
    initCollisionFilters(setting.get());
}

// Without this the world would go on calling a destroyed listener.
ZKHavokCollisionManager::~ZKHavokCollisionManager()
{
    mWorld.removePostStepListener(this);
    mWorld.getWorld()->removeCollisionListener(this);
}

// The list is the upper triangle of a table of layers 1 to 31, diagonal included, read row by row:
// entry 0 is the pair (1, 1), entry 30 is (1, 31), entry 31 is (2, 2), 496 pairs in all. Layer 0
// has no entry.
void ZKHavokCollisionManager::initCollisionFilters(IZKPropertyMap const* setting)
{
    auto* const filter = new hkpGroupFilter();
    ZKPropertyIntList const* const matrix =
        setting != nullptr ? setting->getPropertyPointerConst<ZKPropertyIntList>(kCollisionMatrixToken)
                           : nullptr;
    // A missing setting or list counts as 0 entries; a short list is still used as far as it
    // reaches.
    int const given = matrix != nullptr ? static_cast<int>(matrix->size()) : 0;
    if (given < kMatrixEntries)
    {
        ZKString text;
        text.printf(
            "Collision manager: the setting's \"CollisionMatrix\" holds %d of its %d entries; the missing "
            "pairs of layers collide.",
            given, kMatrixEntries);
        mErrors.report(text.c_str());
    }
    int entry = 0;
    for (int j = 1; j <= 31; ++j)
    {
        for (int k = j; k <= 31; ++k, ++entry)
        {
            // The bound is tested before the list is read, which also covers a null matrix, as
            // given is then 0. Only a zero turns a pair off.
            if (entry < given && (*matrix)[static_cast<std::size_t>(entry)] == 0)
            {
                filter->disableCollisionsBetween(j, k);
            }
        }
    }
    // The full check has bodies already in the world filtered anew, so they obey the matrix too.
    mWorld.getWorld()->setCollisionFilter(filter, true, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                                          HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
    // The world keeps its own reference, so the one from new is given up.
    filter->removeReference();
}

// Deals only with contacts in which a trigger body takes part; other pairs are reported by
// contactProcessCallback.
void ZKHavokCollisionManager::contactPointAddedCallback(hkpContactPointAddedEvent& event)
{
    hkpRigidBody* const a = ZKHavokCollisionManagerBodyOf(event.m_bodyA);
    hkpRigidBody* const b = ZKHavokCollisionManagerBodyOf(event.m_bodyB);
    if (a == nullptr || b == nullptr)
    {
        return;
    }
    // When both bodies are triggers, a plays the trigger and b counts as the one entering.
    hkpRigidBody* const trigger =
        a->hasProperty(kTriggerShapeProperty) ? a : (b->hasProperty(kTriggerShapeProperty) ? b : nullptr);
    if (trigger == nullptr)
    {
        return;
    }
    // Set before the returns below, so a trigger never pushes a body, whether or not the contact
    // is reported.
    event.m_status = HK_CONTACT_POINT_REJECT;
    // False for a pair that already touched in the last step, so a body staying inside a trigger
    // is not announced again with every step.
    if (!touchTrigger(*a, *b))
    {
        return;
    }
    hkpRigidBody const& other = trigger == a ? *b : *a;
    ZKEntityHandle entering(ZKHavokUtil::ownerGUID(other), &mEntities);
    // The velocity as seen from the trigger: a body at 5 along x entering a trigger that moves at
    // 2 arrives with 3.
    ZKUVector3 const velocity = ZKHavokUtil::toEngine(other.getLinearVelocity()) -
                                ZKHavokUtil::toEngine(trigger->getLinearVelocity());
    mTriggerSender.sendTriggerMessage(ZKHavokUtil::ownerGUID(*trigger), entering,
                                      ZKStringToken(trigger->getName()), velocity);
    if (!killPlaneCollision(*a, *b))
    {
        hkContactPoint const& point = *event.m_contactPoint;
        sendCollisionMessage(*a, *b, ZKHavokUtil::toEngine(point.getPosition()),
                             ZKHavokUtil::toEngine(point.getNormal()), event.m_projectedVelocity, true, true);
    }
}

void ZKHavokCollisionManager::contactProcessCallback(hkpContactProcessEvent& event)
{
    hkMonitorTimer const timer("TtZK ZKHavokCollisionManager");
    hkpRigidBody* const a = ZKHavokCollisionManagerBodyOf(event.m_collidableA);
    hkpRigidBody* const b = ZKHavokCollisionManagerBodyOf(event.m_collidableB);
    if (a == nullptr || b == nullptr)
    {
        return;
    }
    if (a->hasProperty(kTriggerShapeProperty) || b->hasProperty(kTriggerShapeProperty))
    {
        // Notes the pair for this step so that it stays known as touching; the answer is not
        // needed here.
        touchTrigger(*a, *b);
    }
    // The kill plane test stands first because it also notes the doomed entity, which has to
    // happen even for a pair without contact points.
    if (killPlaneCollision(*a, *b) || event.getNumContactPoints() == 0)
    {
        return;
    }
    // The first point stands for the whole contact, however many there are.
    hkContactPoint const& point = event.getContactPoint(0);
    ZKUVector3 const position = ZKHavokUtil::toEngine(point.getPosition());
    // Takes the full relative velocity at the point, sliding included, while the trigger path
    // passes on the projected velocity of the event.
    float const speed = (ZKHavokCollisionManagerPointVelocity(*a, position) -
                         ZKHavokCollisionManagerPointVelocity(*b, position))
                            .length();
    sendCollisionMessage(*a, *b, position, ZKHavokUtil::toEngine(point.getNormal()), speed, false, false);
}

// True when either body carries the kill plane's filter info, even if the other has no owner to
// destroy. If both carry it, a counts as the plane and b as the doomed body. Several contacts of
// one entity in a step list its GUID once.
bool ZKHavokCollisionManager::killPlaneCollision(hkpRigidBody const& a, hkpRigidBody const& b)
{
    hkpRigidBody const* doomed = nullptr;
    if (a.getCollisionFilterInfo() == kKillPlaneFilterInfo)
    {
        doomed = &b;
    }
    else if (b.getCollisionFilterInfo() == kKillPlaneFilterInfo)
    {
        doomed = &a;
    }
    if (doomed == nullptr)
    {
        return false;
    }
    unsigned int const guid = ZKHavokUtil::ownerGUID(*doomed);
    // Destroying inside the kit's step would pull bodies out from under it: after the step.
    if (guid != 0 && std::find(mDoomed.begin(), mDoomed.end(), guid) == mDoomed.end())
    {
        mDoomed.push_back(guid);
    }
    return true;
}

bool ZKHavokCollisionManager::touchTrigger(hkpRigidBody const& a, hkpRigidBody const& b)
{
    // Ordering the ids makes the pair independent of which body comes first: 7 and 3 give (3, 7),
    // and so do 3 and 7.
    BodyPair const pair = std::minmax(a.getUid(), b.getUid());
    if (std::find(mTriggerContactsNow.begin(), mTriggerContactsNow.end(), pair) == mTriggerContactsNow.end())
    {
        mTriggerContactsNow.push_back(pair);
    }
    // Looks in the list of the last step, not the one just added to, so the answer stays the same
    // for all contacts of a pair within one step.
    return std::find(mTriggerContacts.begin(), mTriggerContacts.end(), pair) == mTriggerContacts.end();
}

void ZKHavokCollisionManager::postStep()
{
    // A pair not touched during this step drops out here, so touching again later counts as new.
    mTriggerContacts.swap(mTriggerContactsNow);
    mTriggerContactsNow.clear();
    std::vector<unsigned int> doomed;
    // The loop runs over a local list, so GUIDs noted while entities are being destroyed wait for
    // the next step instead of changing the list under the loop.
    doomed.swap(mDoomed);
    for (unsigned int const guid : doomed)
    {
        // The entity may be gone since the contact, so it is looked up again by GUID.
        if (IZKEntity const* const entity = mEntities.getEntityByGUID(guid))
        {
            mEntities.destroyEntity(entity);
        }
    }
}

void ZKHavokCollisionManager::sendCollisionMessage(hkpRigidBody const& a, hkpRigidBody const& b,
                                                   ZKUVector3 const& position, ZKUVector3 const& normal,
                                                   float speed, bool newContact, bool trigger)
{
    unsigned int const guidA = ZKHavokUtil::ownerGUID(a);
    unsigned int const guidB = ZKHavokUtil::ownerGUID(b);
    // Bodies of one entity touching each other report nothing, and neither do two bodies whose
    // GUIDs are both 0.
    if (guidA == guidB)
    {
        return;
    }
    int const soundA = ZKHavokUtil::intProperty(a, kSurfaceSoundProperty);
    int const soundB = ZKHavokUtil::intProperty(b, kSurfaceSoundProperty);
    // A negative surface sound on either body suppresses the whole report, the handlers included.
    if (soundA < 0 || soundB < 0)
    {
        return;
    }
    ZKUMsgCollision message(ZKUMsg::CollisionDetected);
    auto fill = [this](ZKUMsgCollision::CollisionEntityData& party, hkpRigidBody const& body,
                       unsigned int guid, int sound)
    {
        party.mBodyId = body.getUid();
        party.mEntity = ZKEntityHandle(guid, &mEntities);
        party.mLinearVelocity = ZKHavokUtil::toEngine(body.getLinearVelocity());
        party.mMass = body.getMass();
        party.mSurfaceType = static_cast<unsigned int>(ZKHavokUtil::intProperty(body, kSurfaceTypeProperty));
        party.mSurfaceSound = static_cast<unsigned int>(sound);
    };
    fill(message.getFirstParty(), a, guidA, soundA);
    fill(message.getSecondParty(), b, guidB, soundB);
    // The projected velocity from the trigger path can be negative, depending on direction; the
    // message carries the size alone.
    float const absoluteSpeed = std::fabs(speed);
    message.setContact(position, normal, absoluteSpeed, trigger);
    message.setFlags(newContact ? ZKUMsgCollision::kNewContactFlag : 0);
    // Reads the linear velocities from the message, so both parties have to be filled in before.
    message.setCollisionType(calculateCollisionType(message.getFirstParty().mLinearVelocity,
                                                    message.getSecondParty().mLinearVelocity, a, b, position,
                                                    absoluteSpeed));
    mHandler.dispatchMessage(message);
    // Each party's own handlers see the contact with their entity as the second party.
    callCollisionHandlers(guidB, message);
    // The same message is used again for the other side: the parties change places and the normal
    // is turned round to match the new order.
    std::swap(message.getFirstParty(), message.getSecondParty());
    message.setContact(position, -normal, absoluteSpeed, trigger);
    callCollisionHandlers(guidA, message);
}

void ZKHavokCollisionManager::callCollisionHandlers(unsigned int guid, ZKUMsgCollision const& message)
{
    // Looked up for each call, so an entity removed in response to the message just sent is not
    // found and is skipped.
    IZKEntity* const entity = guid != 0 ? mEntities.getEntityByGUID(guid) : nullptr;
    if (IZKPhysicsComponent* const physics = entity != nullptr ? IZKPhysicsComponent::of(*entity) : nullptr)
    {
        physics->handleCollision(message);
    }
}

// Faster contacts are impacts; for slow ones the relative velocity at the contact point is
// compared with that of the bodies as a whole. A box sliding at 0.5 has both at 0.5, a product of
// 0.25, and counts as moving if that exceeds kRollingEpsilon. A rolling wheel has almost no
// velocity at the point, so the product is near 0 and it counts as still.
int ZKHavokCollisionManager::calculateCollisionType(ZKUVector3 const& firstVelocity,
                                                    ZKUVector3 const& secondVelocity, hkpRigidBody const& a,
                                                    hkpRigidBody const& b, ZKUVector3 const& position,
                                                    float speed)
{
    if (std::fabs(speed) > kImpactThreshold)
    {
        return ZKUMsgCollision::kCollisionImpact;
    }
    ZKUVector3 const v = firstVelocity - secondVelocity;
    ZKUVector3 const u =
        ZKHavokCollisionManagerPointVelocity(a, position) - ZKHavokCollisionManagerPointVelocity(b, position);
    return u.dot(v) > kRollingEpsilon ? ZKUMsgCollision::kCollisionSlowMoving
                                      : ZKUMsgCollision::kCollisionSlowStill;
}
