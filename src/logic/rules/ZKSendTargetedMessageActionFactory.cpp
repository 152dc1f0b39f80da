/*
 * Turns a rule description into a heap-allocated action, reading the message and the target's id
 * here, once, so each run uses the same target.
 */
#include "logic/rules/ZKSendTargetedMessageActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKSendTargetedMessageAction.h"

IZKAction* ZKSendTargetedMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKSendTargetedMessageAction(
        readMessage(*description), mBus, ZKComparisonDescription::readEntity(*description).getGUID());
}
