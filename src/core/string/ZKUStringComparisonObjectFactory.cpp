/*
 * Makes comparers by placement new in memory from the queries bucket, so they must come back
 * through destroyStringComparer and not through delete.
 */
#include "core/string/ZKUStringComparisonObjectFactory.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKStringCompareSimpleAlphabetical.h"

#include <new>

IStringCompare* ZKUStringComparisonObjectFactory::createAlphabeticalStringComparer(ZKULocale const&)
{
    void* storage = zkAllocateMemory(sizeof(ZKStringCompareSimpleAlphabetical), kAllocBucketQueries);
    return storage != nullptr ? new (storage) ZKStringCompareSimpleAlphabetical() : nullptr;
}

void ZKUStringComparisonObjectFactory::destroyStringComparer(IStringCompare* comparer)
{
    if (comparer != nullptr)
    {
        // The destructor runs through the interface while the memory still exists; freeing alone
        // would skip it.
        comparer->~IStringCompare();
        zkDeallocateMemory(comparer);
    }
}
