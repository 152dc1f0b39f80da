#include "navigation/ZKLocalFrameFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKLocalFramePlanner.h"

ZKLocalFramePlanner* ZKLocalFrameFactory::createLocalFrame() const
{
    return new (static_cast<eAllocBucket>(2)) ZKLocalFramePlanner(mpErrors);
}
