/*
 * Makes heap-allocated producers that refer to the sources directly and copy the tag, so the
 * builder itself may go before they do.
 */
#include "logic/tasks/ZKATaskProducerBuilder.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/tasks/ZKARecentTaskProducer.h"
#include "logic/tasks/ZKATaskProducer.h"

IZKProducer<IZKAGameTask>* ZKATaskProducerBuilder::createProducer() const
{
    return new (kAllocBucketGeneral) ZKATaskProducer(mTaskSource, mTag, mTagSource);
}

IZKProducer<IZKAGameTask>* ZKATaskProducerBuilder::createRecentProducer() const
{
    return new (kAllocBucketGeneral) ZKARecentTaskProducer(mRecentTasks, mTagSource);
}
