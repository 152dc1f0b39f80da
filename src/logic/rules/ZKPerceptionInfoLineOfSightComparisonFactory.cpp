/*
 * Makes one test per description and hands it the shared settings; a null description yields null,
 * because the test's constructor reads the description at once.
 */
#include "logic/rules/ZKPerceptionInfoLineOfSightComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKPerceptionInfoLineOfSightComparison.h"

IZKComparison*
ZKPerceptionInfoLineOfSightComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    return description ? new (kAllocBucketGeneral)
                             ZKPerceptionInfoLineOfSightComparison(std::move(description), mSettings)
                       : nullptr;
}
