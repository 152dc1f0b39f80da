/*
 * Builds the plain record first, then the wrapper that takes ownership of it; a failure at either
 * step gives null.
 */
#include "game/animal/QXAnimalFamilyFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/animal/QXAnimalFamily.h"
#include "game/animal/QXBasicAnimalFamily.h"

IQXAnimalFamily* QXAnimalFamilyFactory::create() const
{
    auto* const inner = new (kAllocBucketGeneral) QXBasicAnimalFamily();
    if (inner == nullptr)
    {
        return nullptr;
    }
    auto* const family = new (kAllocBucketGeneral) QXAnimalFamily(inner, mUnlocks, mNewItems, mFamilyData);
    if (family == nullptr)
    {
        // No wrapper exists to own the plain record, so it is released here.
        delete inner;
    }
    return family;
}
