/*
 * Runs one of three operators on its entity, picked by the type of the message that arrives. The
 * constructor subscribes the controller's listener to three message types targeted at the entity's
 * GUID, and processMessage does the rest; the per-frame update has no work.
 */
#include "ai/JVRBehaviorResponseController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"

#include <utility>

JVRBehaviorResponseController::JVRBehaviorResponseController(IZKUMessageHandler& bus, unsigned int id,
                                                             ZKEntityHandle const& entity, Operator active,
                                                             Operator inactive, Operator ready)
    : ZKController(bus, id), mEntity(entity), mActive(std::move(active)), mInactive(std::move(inactive)),
      mReady(std::move(ready))
{
    for (unsigned int const type :
         {ZKAMsg::ActiveBehaviorState, ZKAMsg::InactiveBehaviorState, ZKAMsg::ReadyBehaviorState})
    {
        bus.subscribeToTargetedMessage(mEntity.getGUID(), type, &getListener());
    }
}

void JVRBehaviorResponseController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // The last branch is a temporary, so the expression yields a copy of the chosen pointer, which
    // the const reference keeps until the method returns. An unlisted type gives an empty
    // operator, which the test below drops.
    Operator const& chosen = type == ZKAMsg::ActiveBehaviorState     ? mActive
                             : type == ZKAMsg::InactiveBehaviorState ? mInactive
                             : type == ZKAMsg::ReadyBehaviorState    ? mReady
                                                                     : Operator();
    IZKEntity* const entity = mEntity.operator->();
    if (chosen && entity != nullptr)
    {
        chosen->operate(*entity);
    }
}
