/*
 * Allocates float tests that all refer to the factory's timekeeper, which therefore has to outlive
 * them.
 */
#include "logic/rules/ZKFloatComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKFloatComparison.h"

ZKFloatComparison* ZKFloatComparisonFactory::create(ZKEntityHandle&,
                                                    ZKURefCountedConstPtr<IZKPropertyMap> description,
                                                    IZKPropertyMap* table)
{
    // The test's constructor dereferences the description, so null has to stop here.
    if (!description)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral) ZKFloatComparison(std::move(description), table, mTimekeeper);
}
