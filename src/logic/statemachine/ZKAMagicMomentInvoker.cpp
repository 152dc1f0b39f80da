/*
 * Asks one animal to enter a named state by sending it a property map. The GUID is used twice: as
 * the address of the message and as an entry of its payload.
 */
#include "logic/statemachine/ZKAMagicMomentInvoker.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "logic/statemachine/ZKStateMachinePriorityController.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

void ZKAMagicMomentInvoker::startMagicMoment(ZKIdentifier const& stateIdentifier)
{
    constexpr eAllocBucket kBucket = ZKStateMachinePriorityController::kAllocBucketController;
    ZKURefCountedPtr<IZKPropertyMap> const payload(ZKPropertyMapFactory().createPropertyMap(kBucket));
    // Without a map there is nothing to send, so the request is dropped and the caller is not
    // told.
    if (!payload)
    {
        return;
    }
    payload->setProperty(kGUIDToken, mEntityGUID, kBucket);
    payload->setProperty(kStateIDToken, stateIdentifier, kBucket);
    mMessageHandler.dispatchTargetedMessage(mEntityGUID,
                                            ZKPropertyMapMessage(ZKAMsg::ForceMagicMoment, payload));
}
