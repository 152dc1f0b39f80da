/*
 * Allocates climbing planners from the navigation planning bucket, passing each the factory's
 * error handler.
 */
#include "navigation/ZKLocalFrameFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKNavTypes.h"
#include "navigation/ZKLocalFramePlanner.h"

ZKLocalFramePlanner* ZKLocalFrameFactory::createLocalFrame() const
{
    return new (kAllocBucketNavPlanning) ZKLocalFramePlanner(mpErrors);
}
