/*
 * Builds the graph int setter from the keys of one description.
 */
#include "logic/rules/ZKSetHavokIntActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSetHavokIntAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKSetHavokIntActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // With neither value nor flag given, the defaults make the action store -1; with the flag
    // alone, each run lowers the variable by 1.
    return new (kAllocBucketGeneral) ZKSetHavokIntAction(
        ZKBehaviorGraphAction::readGraph(*description),
        description->getStringToken(kVariableToSetToken, ZKPropertyConstant::kZeroString),
        description->getInt(kVarValueIntToken, -1), description->getBool(kAddValueToCurrentToken, false));
}
