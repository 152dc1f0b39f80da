/*
 * Waits for trigger hits addressed to the goal entity and does no work per frame. processMessage()
 * keeps a small state, an armed flag and the time of the first-body hit, and passes the entity of
 * a timely second-body hit to handleGoal(), which checks the tag and runs the operator.
 */
#include "game/entity/world/QXGoalController.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXGoalController::QXGoalController(IZKUMessageHandler& bus, unsigned int id, unsigned int goalGUID,
                                   IZKUTimekeeper const& timekeeper, Settings settings)
    : ZKController(bus, id), mSettings(std::move(settings)), mGoalGUID(goalGUID),
      mPayload(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13))), mTimekeeper(timekeeper)
{
    bus.subscribeToTargetedMessage(goalGUID, ZKUMsg::TriggerHit, &getListener());
}

void QXGoalController::processMessage(ZKUMessage const& message)
{
    // Both tests guard the static_cast below, which is valid only for a property map message.
    if (message.getTypeId() != ZKUMsg::TriggerHit || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const hit = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKStringToken const& body = hit->getStringToken(kRigidBodyNameToken, ZKStringToken());
    float const now = mTimekeeper.getTimeSinceStartup();
    // Another first-body hit restarts the window. With a window of 1.0, hits at 1.0 and 1.8
    // followed by the second body at 2.5 leave 0.7 and still count.
    if (body == mSettings.firstBody)
    {
        mFirstHitTime = now;
        mArmed = true;
    }
    else if (body == mSettings.secondBody)
    {
        IZKEntity* const scorer = hit->getPropertyConst<IZKEntity*>(kEntityToken, nullptr);
        // The comparison is strict, so a hit exactly one window later is too late.
        if (mArmed && now - mFirstHitTime < mSettings.window && scorer != nullptr)
        {
            handleGoal(*scorer);
        }
        mFirstHitTime = 0.0f;
        mArmed = false;
    }
}

void QXGoalController::handleGoal(IZKEntity& entity)
{
    if (entity.getPropertyConst<ZKIdentifier>(kGoalTagToken, ZKIdentifier()) != mSettings.goalTag)
    {
        return;
    }
    // One payload map serves every goal, so both entries are written before the operator runs.
    mPayload->setProperty(kEntityToken, &entity, static_cast<eAllocBucket>(13));
    mPayload->setProperty(kGUIDToken, mGoalGUID, static_cast<eAllocBucket>(13));
    if (mSettings.op)
    {
        mSettings.op->operate(*mPayload);
    }
}
