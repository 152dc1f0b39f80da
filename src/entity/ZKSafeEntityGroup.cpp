/*
 * Listens for entity deletion from construction to destruction and removes the dying entity by its
 * GUID, through the removal call that the subclass supplies.
 */
#include "entity/ZKSafeEntityGroup.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"

ZKSafeEntityGroup::ZKSafeEntityGroup(IZKUMessageHandler& handler) : ZKUListener(handler), mHandler(handler)
{
    mHandler.subscribeToMessage(ZKAMsg::EntityDeleting, this);
}

ZKSafeEntityGroup::~ZKSafeEntityGroup()
{
    mHandler.unsubscribeToMessage(ZKAMsg::EntityDeleting, this);
}

void ZKSafeEntityGroup::processMessage(ZKUMessage const& message)
{
    // A message of that type made from data carries no handle.
    auto const* deleting = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    // The type picks out deletions; the pointer test keeps a message without a handle from being
    // read.
    if (message.getTypeId() == ZKAMsg::EntityDeleting && deleting != nullptr)
    {
        removeEntityFromGroupByGUID(deleting->getEntity().getGUID());
    }
}
