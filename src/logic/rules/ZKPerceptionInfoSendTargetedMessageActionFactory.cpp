/*
 * Turns a description into an action that holds a ready-made message, so execute() has nothing
 * left to build.
 */
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageAction.h"

IZKAction*
ZKPerceptionInfoSendTargetedMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // Must come before the next statement, which moves the description into the action.
    ZKURefCountedPtr<ZKUMessage> message = readMessage(*description);
    return new (kAllocBucketGeneral)
        ZKPerceptionInfoSendTargetedMessageAction(std::move(description), mBus, std::move(message));
}
