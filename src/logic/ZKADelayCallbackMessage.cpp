/*
 * Copies the message into the message bucket; the copy points at the same callback.
 */
#include "logic/ZKADelayCallbackMessage.h"

#include "core/memory/ZKMemoryOperators.h"

ZKUMessage* ZKADelayCallbackMessage::clone() const
{
    return new (kAllocBucketMessages) ZKADelayCallbackMessage(*this);
}
