/*
 * Creates an animal's two records and stores them in its property map, with the movement record
 * built over the perception container passed in and the touch-reaction record built without input.
 */
#include "ai/JVRAnimalRecordFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMovementInfo.h"
#include "ai/JVRTouchReactionInfo.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void JVRAnimalRecordFactory::addRecords(IZKPropertyMap& animal,
                                        ZKURefCountedPtr<ZKPerceptionInfoContainer> const& perception)
{
    // Stored as a pointer to the interface, not to the concrete class.
    animal.setProperty(
        kMovementInfoToken,
        ZKURefCountedPtr<IZKMovementInfo>(new (JVRAllocBuckets::kControllers) JVRMovementInfo(perception)),
        JVRAllocBuckets::kControllers);
    animal.setProperty(
        kTouchReactionInfoToken,
        ZKURefCountedPtr<IZKTouchReactionInfo>(new (JVRAllocBuckets::kControllers) JVRTouchReactionInfo()),
        JVRAllocBuckets::kControllers);
}
