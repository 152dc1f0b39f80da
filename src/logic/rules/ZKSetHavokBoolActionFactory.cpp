/*
 * Builds the bool setter from a description, resolving the graph and the variable's name once, at
 * creation.
 */
#include "logic/rules/ZKSetHavokBoolActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSetHavokBoolAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKSetHavokBoolActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // The result of readGraph is passed on without a test here, so only a null description stops
    // the build.
    return new (kAllocBucketGeneral) ZKSetHavokBoolAction(
        ZKBehaviorGraphAction::readGraph(*description),
        description->getStringToken(kVariableToSetToken, ZKPropertyConstant::kZeroString),
        description->getBool(kVarValueBoolToken, false));
}
