/*
 * Clones an entity handle message through its copy constructor.
 */
#include "core/message/ZKUEntityHandleMessage.h"

#include "core/memory/ZKMemoryOperators.h"

ZKUMessage* ZKUEntityHandleMessage::clone() const
{
    return new (kAllocBucketMessages) ZKUEntityHandleMessage(*this);
}
