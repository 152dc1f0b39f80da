/*
 * Reads the reaction's name and the target handle from the description into a new action; a null
 * description gives null. An absent handle falls back to the null handle, so an action is still
 * made.
 */
#include "logic/rules/ZKTriggerReactionActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKTriggerReactionAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKAction* ZKTriggerReactionActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(13))
        ZKTriggerReactionAction(description->getStringToken(kReactionToSendToken, ZKStringToken()),
                                description->getEntityHandle(kTransientEntityHandleToken, ZKEntityHandle::Null), mBus);
}
