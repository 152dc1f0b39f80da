/*
 * Listens on the bus for one message type, from construction to destruction, and turns collisions
 * that hit its animal into a graph event. The constructor takes the event name and type from the
 * description; processMessage filters each message and looks up the graph anew each time.
 */
#include "ai/JVRCollisionReactionBehaviorEventSender.h"

#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

JVRCollisionReactionBehaviorEventSender::JVRCollisionReactionBehaviorEventSender(
    IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
    ZKURefCountedPtr<IZKPropertyMap> const& description)
    : ZKController(bus, id), mBus(bus), mEntity(entity),
      mEventName(description ? description->getStringToken(kEventNameToken, ZKStringToken()) : ZKStringToken()),
      mMessageType(description ? description->getPropertyConst<unsigned int>(kMessageTypeIdToken, 0u) : 0u)
{
    // A null description still subscribes, with type 0 and an empty event name.
    mBus.subscribeToMessage(mMessageType, &getListener());
}

JVRCollisionReactionBehaviorEventSender::~JVRCollisionReactionBehaviorEventSender()
{
    mBus.unsubscribeToMessage(mMessageType, &getListener());
}

void JVRCollisionReactionBehaviorEventSender::processMessage(ZKUMessage const& message)
{
    // Data chooses the message type, so the message's class isn't certain; the pointer cast gives
    // null for another class instead of throwing.
    auto const* const collision = dynamic_cast<ZKUMsgCollision const*>(&message);
    IZKEntity* const animal = mEntity.operator->();
    // The bus message isn't addressed to one animal, so comparing GUIDs drops the collisions in
    // which another entity is the second party.
    if (collision == nullptr || animal == nullptr ||
        collision->getSecondParty().mEntity.getGUID() != mEntity.getGUID())
    {
        return;
    }
    auto const* const graph =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    if (graph != nullptr && *graph)
    {
        (*graph)->addEvent(mEventName);
    }
}
