/*
 * Builds a reference-counted completer for one family from the references the factory was
 * constructed with.
 */
#include "game/animal/QXFullyLoadStarAnimalFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/animal/QXFullyLoadStarAnimal.h"

ZKURefCountedPtr<IZKPropertyMapOperator> QXFullyLoadStarAnimalFactory::create(ZKStringToken const& family)
{
    return new (kAllocBucketGeneral) QXFullyLoadStarAnimal(mResources, mThumbnails, mKeyTypes, family);
}
