/*
 * Creates the string token listener, which subscribes itself to the handler.
 */
#include "core/message/ZKUtilsListeners.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUStringTokenBackingStoreMessageHandler.h"

ZKUtilsListeners::ZKUtilsListeners(IZKUMessageHandler& handler)
    : mpStringTokens(new (ZKUMessage::kAllocBucketMessages) ZKUStringTokenBackingStoreMessageHandler(handler))
{
}

// Defined here because unique_ptr needs the complete listener type to delete it, and the header
// only declares it.
ZKUtilsListeners::~ZKUtilsListeners() = default;
