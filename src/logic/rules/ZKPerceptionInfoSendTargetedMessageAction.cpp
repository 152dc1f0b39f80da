/*
 * Addresses the object by GUID through the message bus, resolving its handle beforehand only to
 * make sure the entity still lives.
 */
#include "logic/rules/ZKPerceptionInfoSendTargetedMessageAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/ZKPerceptionInfo.h"

void ZKPerceptionInfoSendTargetedMessageAction::execute()
{
    ZKPerceptionInfo const* const record = mSlot.get();
    if (record != nullptr && mMessage && ZKPerceptionInfoSlot::resolve(*record) != nullptr)
    {
        mBus.dispatchTargetedMessage(record->object.getGUID(), *mMessage);
    }
}
