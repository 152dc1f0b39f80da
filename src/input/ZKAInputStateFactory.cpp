/*
 * Allocates a fresh ZKAInputState from bucket 4 on each call.
 */
#include "input/ZKAInputStateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKAInputState.h"

IIALInputState* ZKAInputStateFactory::createInputState() const
{
    return new (kAllocBucket) ZKAInputState();
}
