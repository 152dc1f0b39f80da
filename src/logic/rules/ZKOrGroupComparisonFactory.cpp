/*
 * Supplies the concrete group for the base factory, moving the members it receives into a new
 * ZKOrGroup.
 */
#include "logic/rules/ZKOrGroupComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKOrGroup.h"

IZKComparison* ZKOrGroupComparisonFactory::makeGroup(ZKComparisonGroup::Members members) const
{
    return new (kAllocBucketGeneral) ZKOrGroup(std::move(members));
}
