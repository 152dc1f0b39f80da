/*
 * Tests the animal flag with one property matcher, built at construction and reused for each
 * entity.
 */
#include "entity/ZKIsAnimalOperator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKEntityPropertyMatchesOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKIsAnimalOperator::ZKIsAnimalOperator()
    : mIsAnimal(new (kAllocBucketAnimalTest) ZKEntityPropertyMatchesOperator(
          kAnimalFlagToken,
          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketAnimalTest, true)))
{
}

// Defaulted here, where the matcher's full type is known.
ZKIsAnimalOperator::~ZKIsAnimalOperator() = default;

bool ZKIsAnimalOperator::operateOnEnt(IZKEntity& entity)
{
    // Without a matcher nothing is accepted.
    return mIsAnimal && mIsAnimal->operateOnEnt(entity);
}
