/*
 * Reads the message through its base class. Without a message the action is still built, and its
 * execute does nothing.
 */
#include "logic/rules/ZKSendMessageActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSendMessageAction.h"

IZKAction* ZKSendMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKSendMessageAction(readMessage(*description), mBus);
}
