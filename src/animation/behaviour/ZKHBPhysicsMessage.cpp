/*
 * Wraps the command and the entity's handle in one physics message and dispatches it to that same
 * handle's GUID.
 */
#include "animation/behaviour/ZKHBPhysicsMessage.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsgGamePhysics.h"

void ZKHBPhysicsMessage::apply(IZKUMessageHandler& handler, ZKStringToken const& command,
                               ZKEntityHandle const& entity)
{
    handler.dispatchTargetedMessage(entity.getGUID(), ZKUMsgGamePhysics(entity, command));
}
