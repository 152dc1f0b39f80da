/*
 * Makes actions that all add or all remove, as the factory's flag says.
 */
#include "ai/JVRCollisionMessageActionFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRCollisionMessageAction.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"

IZKAction* JVRCollisionMessageActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    // Entity and message type are read once, here; changing the description afterwards doesn't
    // alter the type an existing action uses.
    return new (JVRAllocBuckets::kControllers)
        JVRCollisionMessageAction(ZKComparisonDescription::readEntity(*description),
                                  description->getPropertyConst<unsigned int>(kMessageTypeIdToken, 0u), mAdd);
}
