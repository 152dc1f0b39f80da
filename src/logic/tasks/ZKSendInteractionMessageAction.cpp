/*
 * Prepares an interaction message once and sends it at every execute(). The constructor fills in
 * what stays the same, namely the actor, the interaction type and the single-frame flag; execute()
 * looks up the perceived object anew, updates its record, sends the achievement event and then
 * dispatches the message. The property map is shared with the achievement sender.
 */
#include "logic/tasks/ZKSendInteractionMessageAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/ZKPerceptionInfo.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
unsigned int interactionMessageType(ZKInteractionMessageType::eInteractionMessageType phase)
{
    switch (phase)
    {
    case ZKInteractionMessageType::kBegin:
        return ZKAMsg::BeginEntityInteraction;
    case ZKInteractionMessageType::kInterrupt:
        return ZKAMsg::InterruptEntityInteraction;
    case ZKInteractionMessageType::kEnd:
        // Leaves the switch for the return below, so a value outside the three phases is also
        // announced as an end.
        break;
    }
    return ZKAMsg::EndEntityInteraction;
}
} // namespace

// mAchievements is given mMessage, so it has to be declared after it in the class.
ZKSendInteractionMessageAction::ZKSendInteractionMessageAction(
    IZKUMessageHandler& bus, ZKPerceptionInfoSlot slot,
    ZKInteractionMessageType::eInteractionMessageType phase, ZKEntityHandle const& actor,
    ePerceptionInfoTypes kind, ZKEntityInteractionType::eInteractionType interaction, bool singleFrame)
    : mBus(bus), mSlot(std::move(slot)), mPhase(phase), mKind(kind),
      mMessageType(interactionMessageType(phase)),
      mMessage(ZKPropertyMapFactory().createPropertyMap(kAllocBucketMessage)), mAchievements(bus, mMessage)
{
    if (mMessage)
    {
        mMessage->setProperty(kFirstEntityToken, actor, kAllocBucketMessage);
        mMessage->setProperty(kEntityInteractionTypeToken, static_cast<int>(interaction),
                              kAllocBucketMessage);
        mMessage->setProperty(kSingleFrameToken, singleFrame, kAllocBucketMessage);
    }
}

void ZKSendInteractionMessageAction::execute()
{
    // Without a map there is nothing to send, and neither the record nor the achievements are
    // touched.
    if (!mMessage)
    {
        return;
    }
    bool const begins = mPhase == ZKInteractionMessageType::kBegin;
    ZKPerceptionInfo* const record = mSlot.get(mKind);
    // A record can exist while its object no longer resolves; then other is null although record
    // is not, which is why the two are tested separately below.
    IZKEntity const* const other = record != nullptr ? ZKPerceptionInfoSlot::resolve(*record) : nullptr;
    // A slot that has emptied names no one, never the object of an earlier run.
    mMessage->setProperty(kSecondEntityToken, other != nullptr ? record->object : ZKEntityHandle::Null,
                          kAllocBucketMessage);
    if (other != nullptr)
    {
        record->ownInteraction = begins;
    }
    // This needs just the record, so the event goes out even when the object is gone. An interrupt
    // counts as not beginning and is sent as EndPerformance, like an end.
    if (record != nullptr && record->type != ePerceptionInfo_PerformancePoint)
    {
        mAchievements.sendAchievementEventWithPerceptionInfo(
            begins ? ZKAMsg::StartPerformance : ZKAMsg::EndPerformance, *record);
    }
    // Dispatched after the record is marked, so receivers that read it during this call find the
    // new state.
    mBus.dispatchMessage(ZKPropertyMapMessage(mMessageType, mMessage));
}
