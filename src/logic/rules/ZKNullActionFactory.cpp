/*
 * Allocates a new action on each call; the description is not read, so it may be null.
 */
#include "logic/rules/ZKNullActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKNullAction.h"

IZKAction* ZKNullActionFactory::create(ZKURefCountedConstPtr<IZKPropertyMap>)
{
    return new (kAllocBucketGeneral) ZKNullAction();
}
