/*
 * Remembers the GUID and rumble event of the carried entity when it is attached, then compares
 * reaction messages against them. Caching both means that a message can be answered without
 * touching the entity, and removal simply resets them.
 */
#include "game/tools/QXEntityOnCursorForceFeedbackEffect.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "input/IZKUForceFeedbackManager.h"
#include "property/keys/ZKUPropKeys.h"

QXEntityOnCursorForceFeedbackEffect::QXEntityOnCursorForceFeedbackEffect(IZKUMessageHandler& handler,
                                                                         IZKUForceFeedbackManager& forceFeedback,
                                                                         int player)
    : ZKUListener(handler), mForceFeedback(forceFeedback), mPlayer(player)
{
    handler.subscribeToMessage(QXMessageTypes::SmartBallReactionOccurred, this);
}

void QXEntityOnCursorForceFeedbackEffect::handleEntityAttached(IZKEntity* entity)
{
    // A null entity leaves the remembered values unchanged.
    if (entity == nullptr)
    {
        return;
    }
    mGUID = entity->getUnsignedInt(kGUIDToken, 0u);
    // Read once at attachment, so a later change of the property is not seen until the entity is
    // attached again.
    mRumbleEvent =
        entity->getPropertyConst<ZKIdentifier>(kOnCursorActionRumbleEventIDToken, ZKIdentifier::sInvalidIdentifier);
}

void QXEntityOnCursorForceFeedbackEffect::handleEntityRemoved()
{
    mGUID = 0;
    mRumbleEvent = ZKIdentifier::sInvalidIdentifier;
}

void QXEntityOnCursorForceFeedbackEffect::processMessage(ZKUMessage const& message)
{
    auto const* const reaction = dynamic_cast<ZKUGUIDMessage const*>(&message);
    // A GUID of 0 stands for nothing carried; testing it keeps a reaction with GUID 0 from
    // matching.
    if (reaction != nullptr && mGUID != 0 && reaction->getGUID() == mGUID && mRumbleEvent.isValid())
    {
        mForceFeedback.sendForceFeedbackEvent(mRumbleEvent, mPlayer);
    }
}
