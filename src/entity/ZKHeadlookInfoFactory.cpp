/*
 * Allocates each blackboard in the general bucket and keeps no pointer to it.
 */
#include "entity/ZKHeadlookInfoFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKHeadlookInfo.h"

IZKHeadlookInfo* ZKHeadlookInfoFactory::create() const
{
    return new (kAllocBucketGeneral) ZKHeadlookInfo();
}
