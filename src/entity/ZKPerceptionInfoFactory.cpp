/*
 * Allocates and deletes perception records, giving each new one the factory's clock.
 */
#include "entity/ZKPerceptionInfoFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKPerceptionInfo.h"
#include "property/keys/ZKPropKeys.h"

ZKPerceptionInfo* ZKPerceptionInfoFactory::create(ZKEntityHandle const& object,
                                                  IZKPropertyMap& perceiver) const
{
    // The record gets a pointer to the trust value, not a copy, so later changes show.
    return new (static_cast<eAllocBucket>(52))
        ZKPerceptionInfo(object, perceiver.getCheckedPointer<float>(kTrustToken), mClock);
}

void ZKPerceptionInfoFactory::destroy(ZKPerceptionInfo* record) const
{
    delete record;
}
