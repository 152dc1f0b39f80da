/*
 * Reads the message, the variable's key and its data source at creation, and leaves the variable's
 * value for the action to look up when it runs.
 */
#include "logic/rules/ZKSendTargetedMessageFromGameStateActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSendTargetedMessageFromGameStateAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKAction*
ZKSendTargetedMessageFromGameStateActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // Static, so the fallback key is built once, on the first call that gets this far.
    static ZKPropertyKey const sNone;
    return new (kAllocBucketGeneral) ZKSendTargetedMessageFromGameStateAction(
        readMessage(*description), mBus, description->getPropertyKey(kSourceKeyToken, sNone),
        description->getPropertyConst<ZKDataSourceType>(kDataSourceToken, kDataSourceTypeGlobal), mSources);
}
