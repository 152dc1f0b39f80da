/*
 * Listens for entity-added messages and, when its own entity is the one added, hands the action it
 * was given to that entity's physics component.
 */
#include "entity/controller/ZKAntiGravityController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

ZKAntiGravityController::ZKAntiGravityController(IZKUMessageHandler& handler, unsigned int id,
                                                 ZKEntityHandle& entity, IZKPhysicsEntityAction& action)
    : ZKController(handler, id), mEntity(entity), mAction(action)
{
    handler.subscribeToMessage(ZKAMsg::EntityAddedToWorld, &getListener());
}

void ZKAntiGravityController::processMessage(ZKUMessage const& message)
{
    auto const* added = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    // The subscription is not targeted, so arrivals of other entities come here too and are
    // dropped by GUID; a message of another type gives a null cast and is dropped likewise.
    if (added == nullptr || added->getEntity().getGUID() != mEntity.getGUID())
    {
        return;
    }
    IZKEntity* const entity = mEntity.operator->();
    if (entity == nullptr)
    {
        return;
    }
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity))
    {
        physics->addAction(mAction);
    }
}
