/*
 * Checks the description for an operator, then builds the proximity search and the controller that
 * takes it over. The search goes over as a raw pointer that the controller deletes, the operator
 * as a reference-counted one.
 */
#include "entity/controller/ZKProximityPropertyMapOperatorControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "entity/controller/ZKProximityPropertyMapOperatorController.h"
#include "property/keys/ZKPropKeys.h"

#include <limits>

IZKController* ZKProximityPropertyMapOperatorControllerFactory::createController(
    IZKUMessageHandler& handler, ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description)
{
    // Checked before the first allocation, so that declining leaves nothing to free.
    if (!ZKControllerDescription::hasOperator(description, kOperatorToken, "A proximity operator controller",
                                              mErrors))
    {
        return nullptr;
    }
    // The default lower bound, min(), is a tiny positive number and not the most negative float.
    auto* const proximity = new (kAllocBucketGeneral) ZKEntityProximityController(
        handler, mGUIDGenerator.generateID(), entity, mCandidates,
        description->getFloat(kMaxDistanceToken, 1.0f),
        description->getFloat(kMinDistanceToken, std::numeric_limits<float>::min()));
    return new (kAllocBucketLoading) ZKProximityPropertyMapOperatorController(
        handler, mGUIDGenerator.generateID(), entity, proximity,
        description->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken));
}
