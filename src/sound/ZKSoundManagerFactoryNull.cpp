/*
 * Creates the silent manager in the sound managers' allocation bucket; the resource manager is
 * ignored.
 */
#include "sound/ZKSoundManagerFactoryNull.h"

#include "core/memory/ZKMemoryOperators.h"
#include "sound/ZKSoundMgrNull.h"

IZKSoundManager* ZKSoundManagerFactoryNull::create(IZKUResourceManager&) const
{
    return new (ZKSoundManager::kAllocBucket) ZKSoundMgrNull(mGUIDs);
}
