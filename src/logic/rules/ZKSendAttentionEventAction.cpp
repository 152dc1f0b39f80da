/*
 * Reuses one message for every execution: execute refreshes "SecondEntity" in its payload through
 * perceived, then sends it to the owner. The other properties stay as they were when the action
 * was built.
 */
#include "logic/rules/ZKSendAttentionEventAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKPropKeys.h"

ZKSendAttentionEventAction::ZKSendAttentionEventAction(IZKUMessageHandler& bus, ZKEntityHandle const& owner,
                                                       ZKURefCountedPtr<IZKPropertyMap> payload,
                                                       ePerceptionInfoTypes kind)
    : mBus(bus), mOwner(owner), mMessage(ZKAMsg::AttentionEventGenerated, std::move(payload)), mKind(kind)
{
}

void ZKSendAttentionEventAction::execute()
{
    ZKURefCountedPtr<IZKPropertyMap> const payload = mMessage.getVal();
    if (payload)
    {
        // Written on each execution, also with the null handle, so an entity from an earlier send
        // does not linger in the shared payload.
        payload->setProperty(kSecondEntityToken, perceived(), kAllocBucketGeneral);
    }
    mBus.dispatchTargetedMessage(mOwner.getGUID(), mMessage);
}

ZKEntityHandle ZKSendAttentionEventAction::perceived()
{
    // The handle is checked before it is resolved, and a dead owner leads to the null handle
    // through the null checks that follow.
    IZKEntity const* const owner = mOwner.isValid() ? mOwner.getConst() : nullptr;
    using Records = ZKURefCountedPtr<ZKPerceptionInfoContainer>;
    Records const* const records =
        owner != nullptr ? owner->getCheckedPointer<Records>(kPerceptionInfoContainerToken) : nullptr;
    ZKPerceptionInfo const* const record =
        records != nullptr && *records ? (*records)->getPerceptionInfo(mKind) : nullptr;
    // A record can still name an entity that is gone, so its handle is checked as well.
    return record != nullptr && record->object.isValid() ? record->object : ZKEntityHandle::Null;
}
