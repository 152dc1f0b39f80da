/*
 * Allocates the sound manager from its own bucket and returns it to the caller as a raw pointer.
 */
#include "sound/kit/ZKSoundManagerFactoryWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"

IZKSoundManager* ZKSoundManagerFactoryWii::create(IZKUResourceManager& resourceManager) const
{
    return new (ZKSoundManager::kAllocBucket) ZKWWiseSoundManagerWii(mBus, mGUIDs, resourceManager, mTimekeeper);
}
