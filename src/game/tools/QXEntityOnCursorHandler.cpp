/*
 * Keeps at most one entity on a player's cursor. Put and take messages lead to addItemToHandler
 * and removeItemFromHandler, which mirror each other: tracker, OnCursor property, messages,
 * physics constraint and effects are set up in one and undone in the other. The tracker says what
 * is held. While something is held, update must be called regularly: it writes the cursor position
 * into mConstraintTarget and then lets the constraint follow. Activation and deactivation push and
 * pop the hand cursor, and deactivation also puts the entity down.
 */
#include "game/tools/QXEntityOnCursorHandler.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityTracker.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXEntityOnCursorForceFeedbackEffect.h"
#include "game/tools/QXEntityOnCursorRequest.h"
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKPhysicsConstraint.h"
#include "physics/IZKPhysicsConstraintFactory.h"
#include "physics/IZKWorldRayCast.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>

namespace
{
// Null while there is no current setting; callers that search the manager must test for that.
IZKEntityMgr* entitiesOf(IZKSettingManager const& settings)
{
    IZKSetting const* const setting = settings.getSetting();
    return setting != nullptr ? setting->getEntityManager() : nullptr;
}
} // namespace

// The constraint is created over mConstraintTarget, so later code steers it by writing that
// member. The two cursor maps are filled once and reused at each activation and deactivation.
QXEntityOnCursorHandler::QXEntityOnCursorHandler(IZKUMessageHandler& handler,
                                                 IZKUForceFeedbackManager& forceFeedback,
                                                 IZKSettingManager const& settings, ZKEntityTracker& tracker,
                                                 IZKPhysicsConstraintFactory& constraints,
                                                 ZKToolPlaneCursorLocationHandler& toolPlane, int player)
    : ZKUListener(handler), mPushMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucket)),
      mPopMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucket)), mSettings(settings), mTracker(tracker),
      mPlayer(player), mpConstraint(constraints.createOnCursorConstraint(mConstraintTarget)), mToolPlane(toolPlane)
{
    if (mPushMap)
    {
        mPushMap->setProperty(kCursorNameToken, ZKStringToken("Hand"), kAllocBucket);
        mPushMap->setProperty(kPlayerIDToken, player, kAllocBucket);
    }
    if (mPopMap)
    {
        mPopMap->setProperty(kPlayerIDToken, player, kAllocBucket);
    }
    mEffectHandlers.push_back(new (kAllocBucket) QXEntityOnCursorForceFeedbackEffect(handler, forceFeedback, player));
    handler.subscribeToMessage(ZKAMsg::PutEntityOnCursor, this);
    handler.subscribeToMessage(ZKAMsg::TakeEntityOffCursor, this);
}

// The effects and the constraint belong to this handler. Putting down a held entity is left to
// deactivate.
QXEntityOnCursorHandler::~QXEntityOnCursorHandler()
{
    for (IQXEntityOnCursorEffectHandler* effect : mEffectHandlers)
    {
        delete effect;
    }
    delete mpConstraint;
}

void QXEntityOnCursorHandler::processMessage(ZKUMessage const& message)
{
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (request == nullptr || !request->getVal())
    {
        return;
    }
    IZKPropertyMap const& map = *request->getVal();
    if (message.getTypeId() == ZKAMsg::PutEntityOnCursor)
    {
        onPutEntityOnCursor(map);
    }
    else if (message.getTypeId() == ZKAMsg::TakeEntityOffCursor)
    {
        unsigned int const guid = map.getEntityHandle(kEntityHandleToken, ZKEntityHandle::Null).getGUID();
        // A take request for an entity this handler does not hold is ignored; the 0 test keeps a
        // request without a handle from matching an empty tracker.
        if (guid != 0 && guid == mTracker.getEntity().getGUID())
        {
            removeItemFromHandler();
        }
    }
}

void QXEntityOnCursorHandler::onPutEntityOnCursor(IZKPropertyMap const& request)
{
    IZKEntity const* const entity = QXEntityOnCursorRequest::entity(request);
    unsigned int const guid = entity != nullptr ? entity->getUnsignedInt(kGUIDToken, 0u) : 0u;
    // A request for another player still matters if it names the entity held here: when player 0
    // holds entity 7 and player 1 is given it, player 0's handler lets go.
    if (request.getInt(kPlayerIDToken, -1) != mPlayer)
    {
        if (guid != 0 && guid == mTracker.getEntity().getGUID())
        {
            removeItemFromHandler();
        }
        return;
    }
    // Runs before the lookup, so a request for this player that names no findable entity leaves
    // the cursor empty.
    removeItemFromHandler();
    IZKEntityMgr const* const entities = entitiesOf(mSettings);
    // The request yields a const entity; looking it up by GUID gives a mutable one and confirms
    // that the current setting still has it.
    if (IZKEntity* const found = guid != 0 && entities != nullptr ? entities->getEntityByGUID(guid) : nullptr)
    {
        addItemToHandler(found);
    }
}

void QXEntityOnCursorHandler::addItemToHandler(IZKEntity* entity)
{
    if (entity == nullptr)
    {
        return;
    }
    if (mTracker.getEntity().isValid())
    {
        removeItemFromHandler();
    }
    mTracker.setEntity(entity);
    // Tracker and property are set before the messages go out, so listeners already see the entity
    // as held.
    entity->setProperty(kOnCursorToken, true, kAllocBucket);
    sendBeingHeld(*entity, true);
    getMessageHandler().dispatchMessage(
        ZKUEntityHandleMessage(ZKUMsg::ObjectPickedUp, ZKEntityHandle(entity, entitiesOf(mSettings))));
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity);
    if (physics != nullptr && mpConstraint != nullptr)
    {
        // Taken off before the move, because moveItemToTargetPosition applies the constraint again
        // at its end.
        physics->removeConstraint(*mpConstraint);
    }
    // Brings the tool plane up to date before its position is read for the first placement.
    mToolPlane.update();
    moveItemToTargetPosition(entity, raisedCursorLocation());
    for (IQXEntityOnCursorEffectHandler* effect : mEffectHandlers)
    {
        effect->handleEntityAttached(entity);
    }
}

// Casts a ray from a valid starting position to the target and places the entity at the target, or
// just short of the first game object in between. The constraint target gets the same point, so
// the constraint does not pull the entity away once applied.
void QXEntityOnCursorHandler::moveItemToTargetPosition(IZKEntity* entity, ZKUVector3 const& target)
{
    ZKUVector3 start;
    mToolPlane.calculateValidStartingPosition(start);
    mConstraintTarget.makeIdentity();
    mConstraintTarget.setTranslation(start);
    IZKSetting const* const setting = mSettings.getSetting();
    IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr;
    float fraction = 0.0f;
    ZKUVector3 normal;
    if (rays != nullptr && rays->castRay(kCollisionLayerGameObject, start, target, fraction, normal))
    {
        // The hit is given as a fraction of the way: with the target 10 units off and fraction
        // 0.5, d is 5 long and the entity stops kObstacleClearance short of that.
        ZKUVector3 const d = (target - start) * fraction;
        float const length = d.length();
        // Guards the division by length. For a hit right at the start the entity is not moved and
        // the constraint target stays at start.
        if (length > kEpsilon)
        {
            ZKUVector3 const stop = start + d * ((length - kObstacleClearance) / length);
            entity->setWorldTranslation(stop);
            mConstraintTarget.setTranslation(stop);
        }
    }
    else
    {
        entity->setWorldTranslation(target);
        mConstraintTarget.setTranslation(target);
    }
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity);
    if (physics != nullptr && mpConstraint != nullptr)
    {
        physics->applyConstraint(*mpConstraint);
    }
}

void QXEntityOnCursorHandler::activate()
{
    if (mPushMap)
    {
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PushCursor, mPushMap));
    }
}

void QXEntityOnCursorHandler::deactivate()
{
    // The entity is put down before the cursor it was carried with is popped.
    removeItemFromHandler();
    if (mPopMap)
    {
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKUIMessageVals::PopCursor, mPopMap));
    }
}

void QXEntityOnCursorHandler::update()
{
    if (!mTracker.getEntity().isValid() || mpConstraint == nullptr)
    {
        return;
    }
    mConstraintTarget.makeIdentity();
    // The target must be written before the constraint updates, or it would follow the previous
    // position.
    mConstraintTarget.setTranslation(raisedCursorLocation());
    mpConstraint->update();
}

// Does nothing when no live entity is held, so callers need not check first. The handle is a copy
// and stays usable after the tracker is released.
void QXEntityOnCursorHandler::removeItemFromHandler()
{
    ZKEntityHandle handle = mTracker.getEntity();
    IZKEntity* const entity = handle.isValid() ? handle.operator->() : nullptr;
    if (entity == nullptr)
    {
        return;
    }
    for (IQXEntityOnCursorEffectHandler* effect : mEffectHandlers)
    {
        effect->handleEntityRemoved();
    }
    // Sent while the entity is still tracked, constrained and marked as on the cursor.
    getMessageHandler().dispatchMessage(ZKUEntityHandleMessage(ZKUMsg::ObjectPutDown, handle));
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity);
    if (physics != nullptr && mpConstraint != nullptr)
    {
        physics->removeConstraint(*mpConstraint);
    }
    entity->setProperty(kOnCursorToken, false, kAllocBucket);
    // Released before the last message, so a listener that leads back here finds nothing held and
    // the removal does not run twice.
    mTracker.releaseEntity();
    sendBeingHeld(*entity, false);
}

// Lifts a cursor below kMinTargetHeight to that height; x and z are unchanged.
ZKUVector3 QXEntityOnCursorHandler::raisedCursorLocation() const
{
    ZKUVector3 location = mToolPlane.getPosition();
    location.y = std::max(location.y, kMinTargetHeight);
    return location;
}

// Addressed to the entity's own GUID, unlike the pick-up and put-down messages, which are
// dispatched without a target.
void QXEntityOnCursorHandler::sendBeingHeld(IZKEntity& entity, bool held)
{
    getMessageHandler().dispatchTargetedMessage(entity.getUnsignedInt(kGUIDToken, 0u),
                                                ZKUBoolMessage(ZKAMsg::EntityBeingHeld, held));
}
