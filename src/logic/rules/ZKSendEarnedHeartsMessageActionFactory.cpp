/*
 * Reads the entity and the number of hearts once, when the action is built, so each execution
 * reports the same amount. A null description yields null.
 */
#include "logic/rules/ZKSendEarnedHeartsMessageActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKSendEarnedHeartsMessageAction.h"
#include "property/keys/ZKUPropKeys.h"

IZKAction* ZKSendEarnedHeartsMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKSendEarnedHeartsMessageAction(
        mBus, ZKComparisonDescription::readEntity(*description), description->getInt(kIntValueToken, 1));
}
