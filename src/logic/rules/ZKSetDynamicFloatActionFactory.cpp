/*
 * Resolves the variable table first and gives up without it, then builds the action from the other
 * keys of the same description.
 */
#include "logic/rules/ZKSetDynamicFloatActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSetDynamicFloatAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKSetDynamicFloatActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // A null description is folded into a null table, so the one test below covers both and the
    // description can be dereferenced after it.
    IZKPropertyMap* const table = description ? ZKVariableTableRef::read(*description) : nullptr;
    if (table == nullptr)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKSetDynamicFloatAction(
        mTime, *table, description->getPropertyKey(kVarToSetToken, ZKPropertyConstant::kZeroPropertyKey),
        ZKFloatActionValue(*description, ZKPropertyKey()),
        description->getBool(kAddValueToCurrentToken, false));
}
