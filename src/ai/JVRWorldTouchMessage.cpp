/*
 * Copies a touch message into storage from the messages bucket.
 */
#include "ai/JVRWorldTouchMessage.h"

#include "core/memory/ZKMemoryOperators.h"

ZKUMessage* JVRWorldTouchMessage::clone() const
{
    return new (kAllocBucketMessages) JVRWorldTouchMessage(*this);
}
