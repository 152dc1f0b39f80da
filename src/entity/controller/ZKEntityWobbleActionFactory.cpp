/*
 * Turns a description into a wobble action that keeps a reference to the factory's modifier, so
 * the modifier must outlive it.
 */
#include "entity/controller/ZKEntityWobbleActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKEntityWobbleAction.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKAction* ZKEntityWobbleActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    // Both reads below dereference the description, so null has to stop here.
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral)
        ZKEntityWobbleAction(mModifier, ZKComparisonDescription::readEntity(*description),
                             description->getFloat(kWobbleAmountToken, 0.0f));
}
