/*
 * Keeps a water load that messages fill and drain, and tells the rest of the entity when it turns
 * wet or dry. A load below kEpsilon counts as dry, and the handlers test for that so the velocity
 * effects are switched only on a real change. The EnableVelocityEffects messages go to the same
 * entity, where a QXVelocityBasedEffectController listens for them. Nothing is sent at
 * construction, so that controller's own starting setting holds until the first soaking.
 */
#include "game/entity/effect/QXSpongeController.h"

#include "core/math/FloatEqual.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"

QXSpongeController::QXSpongeController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity)
    : ZKController(bus, id), mBus(bus), mEntity(entity)
{
    bus.subscribeToTargetedMessage(entity.getGUID(), QXMessageTypes::SpongeBallImpact, &getListener());
    bus.subscribeToTargetedMessage(entity.getGUID(), QXMessageTypes::EmptySpongeBall, &getListener());
    // Unlike the two above, this subscription is not tied to the entity, so processMessage() must
    // compare the GUID itself.
    bus.subscribeToMessage(ZKUMsg::EntityCollidesWithWaterVolume, &getListener());
}

void QXSpongeController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::SpongeBallImpact)
    {
        handleImpact();
    }
    else if (type == QXMessageTypes::EmptySpongeBall)
    {
        if (mWater >= kEpsilon)
        {
            setDry();
        }
    }
    else if (type == ZKUMsg::EntityCollidesWithWaterVolume)
    {
        auto const* const touch = dynamic_cast<ZKUGUIDMessage const*>(&message);
        if (touch != nullptr && touch->getGUID() == mEntity.getGUID())
        {
            handleInWater();
        }
    }
}

void QXSpongeController::handleImpact()
{
    if (mWater < kEpsilon)
    {
        return;
    }
    // From a full load the impacts leave 4, 3, 2, 1 and then 0, and the last falls below kEpsilon
    // and dries the sponge.
    mWater -= kImpactLoss;
    if (mWater < kEpsilon)
    {
        setDry();
    }
}

void QXSpongeController::handleInWater()
{
    // Only a dry sponge sends the enable message. One with 2 units left is simply refilled to 5.
    if (mWater < kEpsilon)
    {
        mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUBoolMessage(QXMessageTypes::EnableVelocityEffects, true));
    }
    setWet(true);
    mWater = kFullLoad;
}

void QXSpongeController::setDry()
{
    setWet(false);
    mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUBoolMessage(QXMessageTypes::EnableVelocityEffects, false));
    mWater = 0.0f;
}

void QXSpongeController::setWet(bool wet)
{
    // The handle may no longer give an entity; then only the property is skipped.
    if (IZKEntity* const entity = mEntity.operator->())
    {
        entity->setProperty(kIsWetToken, wet, static_cast<eAllocBucket>(13));
    }
}
