/*
 * Keeps one fire time that messages set or clear and that update compares with the game clock.
 * Being held clears it, while being put down or a reset message sets it anew. The first update
 * also finds the entity's parent and starts listening to it.
 */
#include "game/entity/effect/QXDelayedEffectController.h"

#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "entity/IZKEntity.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"

QXDelayedEffectController::QXDelayedEffectController(IZKUMessageHandler& bus, unsigned int id,
                                                     ZKEntityHandle const& entity, unsigned int resetType,
                                                     ZKUTimekeeper const& timekeeper, unsigned int delayMs,
                                                     ZKURefCountedPtr<IZKPropertyMapOperator> op, bool initiallyActive)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mResetType(resetType), mTimekeeper(timekeeper),
      mDelay(delayMs), mOperator(std::move(op))
{
    // With a reset type, the entity's own held messages are not subscribed to, but its parent's
    // still are.
    if (resetType == 0)
    {
        bus.subscribeToTargetedMessage(entity.getGUID(), ZKAMsg::EntityBeingHeld, &getListener());
    }
    else
    {
        bus.subscribeToTargetedMessage(entity.getGUID(), resetType, &getListener());
    }
    if (initiallyActive)
    {
        reset();
    }
}

void QXDelayedEffectController::reset()
{
    // At game time 5000 with a delay of 1000 this gives 6000. Arming again at 5400 moves it to
    // 6400 instead of adding a second run.
    mFireTime = mTimekeeper.getGameTime() + mDelay;
}

void QXDelayedEffectController::initializeParent()
{
    // Cleared before the lookup, so the parent is read once, even when there is none. A parent
    // given later is not followed.
    mParentPending = false;
    IZKEntity const* const entity = mEntity.getConst();
    mParentGUID = entity != nullptr ? entity->getUnsignedInt(kParentGUIDToken, 0u) : 0u;
    if (mParentGUID != 0)
    {
        mBus.subscribeToTargetedMessage(mParentGUID, ZKAMsg::EntityBeingHeld, &getListener());
    }
}

void QXDelayedEffectController::update()
{
    if (mParentPending)
    {
        initializeParent();
    }
    if (mFireTime == 0 || mFireTime >= mTimekeeper.getGameTime())
    {
        return;
    }
    // Disarmed before the operator runs, so a reset that the operator causes stays in force. An
    // entity that is gone uses up the arming too.
    mFireTime = 0;
    IZKEntity* const entity = mEntity.operator->();
    if (mOperator && entity != nullptr)
    {
        mOperator->operate(*entity);
    }
}

void QXDelayedEffectController::processMessage(ZKUMessage const& message)
{
    // Tested first, so a reset type equal to this one still goes by the held value.
    if (message.getTypeId() == ZKAMsg::EntityBeingHeld)
    {
        if (static_cast<ZKUBoolMessage const&>(message).getValue())
        {
            mFireTime = 0;
        }
        else
        {
            reset();
        }
    }
    else if (mResetType != 0 && message.getTypeId() == mResetType)
    {
        reset();
    }
}
