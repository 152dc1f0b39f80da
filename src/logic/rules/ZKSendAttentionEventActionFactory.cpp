/*
 * Prepares the payload that the action will reuse: the initiator and the event kind are fixed
 * here, while the perceived entity is left for the action to fill in when it executes. A null
 * description, or a payload map that could not be created, yields null.
 */
#include "logic/rules/ZKSendAttentionEventActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKSendAttentionEventAction.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

IZKAction* ZKSendAttentionEventActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload(ZKPropertyMapFactory().createPropertyMap(mBucket));
    if (!payload)
    {
        return nullptr;
    }
    ZKEntityHandle const& entity = ZKComparisonDescription::readEntity(*description);
    using ZKAttentionEventTypes::eAttentionEvents;
    // The same entity serves as the initiator in the payload and as the owner that receives the
    // message.
    payload->setProperty(kInitiatorToken, entity, mBucket);
    payload->setProperty(kAttentionEventTypeToken,
                         description->getPropertyConst<eAttentionEvents>(kAttentionActionToken,
                                                                         ZKAttentionEventTypes::kNullEvent),
                         mBucket);
    // Without a "PerceptionInfoType" the slot is ePerceptionInfo_None, and the action looks that
    // slot up like any other.
    return new (mBucket) ZKSendAttentionEventAction(
        mBus, entity, payload,
        description->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None));
}
