/*
 * Asks the condition first and dispatches the message to the entity's id only when it answers
 * true.
 */
#include "logic/rules/ZKConditionalTargetedEntityMessageSender.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"

bool ZKConditionalTargetedEntityMessageSender::operateOnEnt(IZKEntity& entity)
{
    if (!mCondition.operateOnEnt(entity))
    {
        return false;
    }
    mBus.dispatchTargetedMessage(entity.getId(), mMessage);
    return true;
}
