/*
 * Allocates the container from the general bucket and returns it as a bare pointer.
 */
#include "entity/ZKPerceptionInfoContainerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKPerceptionInfoContainer.h"

ZKPerceptionInfoContainer* ZKPerceptionInfoContainerFactory::create() const
{
    return new (kAllocBucketGeneral) ZKPerceptionInfoContainer();
}
