/*
 * Creates the silent manager and leaves the four services unused: the factory interface asks for
 * them, but the manager needs none.
 */
#include "input/ZKUForceFeedbackManagerNull.h"

#include "core/memory/ZKMemoryOperators.h"

IZKUForceFeedbackManager* ZKUForceFeedbackManagerNullFactory::create(IZKUMessageHandler&,
                                                                     IZKUResourceManager&, IZKUGUIDGenerator&,
                                                                     ZKUTimekeeper const&) const
{
    return new (ZKUForceFeedbackManagerNull::kAllocBucket) ZKUForceFeedbackManagerNull();
}
