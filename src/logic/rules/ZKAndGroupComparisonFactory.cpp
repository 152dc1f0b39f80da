/*
 * Supplies the step that makes the group an and-group: wrapping the finished members in a
 * ZKAndGroup.
 */
#include "logic/rules/ZKAndGroupComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKAndGroup.h"

IZKComparison* ZKAndGroupComparisonFactory::makeGroup(ZKComparisonGroup::Members members) const
{
    return new (kAllocBucketGeneral) ZKAndGroup(std::move(members));
}
