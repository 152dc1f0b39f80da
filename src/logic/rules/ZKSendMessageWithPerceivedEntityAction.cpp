/*
 * Updates the prepared message just before each send, so it names what is perceived at that
 * moment. A message of another kind goes out unchanged.
 */
#include "logic/rules/ZKSendMessageWithPerceivedEntityAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/ZKPerceptionInfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

void ZKSendMessageWithPerceivedEntityAction::execute()
{
    if (!mMessage)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        mMessage->isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage&>(*mMessage).getVal() : nullptr;
    if (payload)
    {
        ZKPerceptionInfo const* const record = mRecords ? mRecords->getPerceptionInfo(mKind) : nullptr;
        // The null handle is written too, replacing the entity left by the previous send. The
        // record's handle is passed on without a check that the entity still lives.
        payload->setProperty(kSecondEntityToken, record != nullptr ? record->object : ZKEntityHandle::Null,
                             kAllocBucketGeneral);
    }
    mBus.dispatchMessage(*mMessage);
}
