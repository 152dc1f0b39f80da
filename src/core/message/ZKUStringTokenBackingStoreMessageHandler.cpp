/*
 * Subscribes itself to one message type on construction and ignores each delivery, so the handler
 * must exist before this object.
 */
#include "core/message/ZKUStringTokenBackingStoreMessageHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"

ZKUStringTokenBackingStoreMessageHandler::ZKUStringTokenBackingStoreMessageHandler(
    IZKUMessageHandler& handler)
    : ZKUListener(handler)
{
    handler.subscribeToMessage(ZKUMsg::CleanStringTokenLimbo, this);
}

void ZKUStringTokenBackingStoreMessageHandler::processMessage(ZKUMessage const&) {}
