/*
 * An entity filter that passes its question to a property matcher it builds itself and holds by
 * counted pointer.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKEntityOperator.h"

class ZKEntityPropertyMatchesOperator;

// Accepts the animals: entities whose "AnimalFlag" is true.
class ZKIsAnimalOperator : public IZKEntityOperator
{
public:
    static constexpr eAllocBucket kAllocBucketAnimalTest = static_cast<eAllocBucket>(49);

    ZKIsAnimalOperator();
    // Not defined inline, as the matcher is only declared here.
    ~ZKIsAnimalOperator() override;
    bool operateOnEnt(IZKEntity& entity) override;

private:
    ZKURefCountedPtr<ZKEntityPropertyMatchesOperator> mIsAnimal;
};
