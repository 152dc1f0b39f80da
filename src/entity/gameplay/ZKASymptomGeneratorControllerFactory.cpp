/*
 * Makes symptom generators whose timing comes from the animal's own properties; the description is
 * ignored. The times are read once, here, so later changes to those properties do not reach an
 * existing controller.
 */
#include "entity/gameplay/ZKASymptomGeneratorControllerFactory.h"

#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptomGeneratorController.h"
#include "property/keys/ZKPropKeys.h"

namespace
{
constexpr eAllocBucket kAllocBucketController = static_cast<eAllocBucket>(49);
}

IZKController* ZKASymptomGeneratorControllerFactory::createController(IZKUMessageHandler& handler,
                                                                      ZKEntityHandle& animal,
                                                                      ZKURefCountedPtr<IZKPropertyMap>)
{
    IZKEntity const* const entity = animal.getConst();
    // The times cannot be read without the entity, so an unresolved handle gives no controller.
    if (entity == nullptr)
    {
        return nullptr;
    }
    float const longest = entity->getFloat(kMaximumSymptomSpawnTimeToken, 300.0f);
    float const shortest = entity->getFloat(kMinimumSymptomSpawnTimeToken, 60.0f);
    // The shorter time goes first; with neither property set the bounds are 60 and 300.
    ZKRandomTimeInterval const interval(mTime, shortest, longest, false);
    return new (kAllocBucketController) ZKASymptomGeneratorController(handler, mSymptoms, interval, animal);
}
