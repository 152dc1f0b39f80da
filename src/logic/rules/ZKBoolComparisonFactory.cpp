/*
 * Makes bool value tests that refer to the factory's timekeeper, which must therefore outlive
 * them.
 */
#include "logic/rules/ZKBoolComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKBoolComparison.h"

ZKBoolComparison* ZKBoolComparisonFactory::create(ZKEntityHandle&,
                                                  ZKURefCountedConstPtr<IZKPropertyMap> description,
                                                  IZKPropertyMap*)
{
    // Checked here because the ZKBoolComparison constructor dereferences the description at once.
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKBoolComparison(std::move(description), mTimekeeper);
}
