/*
 * Fills the payload of a local message with the entity and the hearts, then dispatches it
 * untargeted. If the message has no payload map, nothing is sent, so listeners do not get a report
 * without its values.
 */
#include "logic/rules/ZKSendEarnedHeartsMessageAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

void ZKSendEarnedHeartsMessageAction::execute()
{
    ZKPropertyMapMessage message(ZKAMsg::EarnedHearts, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const payload = message.getVal();
    if (!payload)
    {
        return;
    }
    payload->setProperty(kEntityHandleToken, mEntity, kAllocBucketGeneral);
    payload->setProperty(kIntValueToken, mHearts, kAllocBucketGeneral);
    mBus.dispatchMessage(message);
}
