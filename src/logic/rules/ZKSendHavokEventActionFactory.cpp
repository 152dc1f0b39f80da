/*
 * Resolves the graph and the event name when the action is built, not at each execution. A null
 * description yields null.
 */
#include "logic/rules/ZKSendHavokEventActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSendHavokEventAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKSendHavokEventActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // Static, so the default token is constructed once and outlives each call.
    static ZKStringToken const sNone;
    return new (kAllocBucketGeneral)
        ZKSendHavokEventAction(ZKBehaviorGraphAction::readGraph(*description),
                               description->getStringToken(kEventToSendToken, sNone));
}
