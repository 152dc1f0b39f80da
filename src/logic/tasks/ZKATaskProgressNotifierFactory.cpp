/*
 * Allocates a progress notifier from the general bucket and hands it the factory's bus and data
 * sources along with the caller's task, threshold and increment.
 */
#include "logic/tasks/ZKATaskProgressNotifierFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/tasks/ZKATaskProgressNotifier.h"

ZKATaskProgressNotifier* ZKATaskProgressNotifierFactory::create(IZKAGameTask& task, unsigned int threshold,
                                                                unsigned int increment) const
{
    return new (kAllocBucketGeneral)
        ZKATaskProgressNotifier(mMessageHandler, mDataSources, task, threshold, increment);
}
