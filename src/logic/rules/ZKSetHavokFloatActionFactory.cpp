/*
 * Builds the graph float setter from one description, which supplies the table, the graph, the
 * variable's name and the value.
 */
#include "logic/rules/ZKSetHavokFloatActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKSetHavokFloatAction.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

IZKAction* ZKSetHavokFloatActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // The table goes in as a pointer that may be null, so a missing table does not stop the build.
    return new (kAllocBucketGeneral) ZKSetHavokFloatAction(
        mTime, ZKVariableTableRef::read(*description), ZKBehaviorGraphAction::readGraph(*description),
        description->getStringToken(kVariableToSetToken, ZKPropertyConstant::kZeroString),
        ZKFloatActionValue(*description, ZKPropertyConstant::kZeroPropertyKey));
}
