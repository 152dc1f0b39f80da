/*
 * Makes the console's mutex in the mutex bucket and returns it as the abstract type.
 */
#include "core/platform/TALMutex.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/TALMutexWii.h"

TALMutex* TALMutex::createMutex()
{
    return new (kAllocBucketMutexes) TALMutexWii();
}
