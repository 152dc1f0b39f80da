/*
 * Allocates collision groups from a fixed memory bucket; a group draws its id when first asked.
 */
#include "physics/havok/ZKHavokCollisionGroupFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/ZKHavokCollisionGroup.h"

IZKCollisionGroup* ZKHavokCollisionGroupFactory::createCollisionGroup() const
{
    return new (kAllocBucket) ZKHavokCollisionGroup(mWorld, mErrors);
}
