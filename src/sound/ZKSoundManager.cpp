/*
 * Holds the state common to sound managers and owns the sound-set manager, which is deleted on
 * replacement or destruction.
 */
#include "sound/ZKSoundManager.h"

#include "sound/IZKSoundManagerFactory.h"
#include "sound/ZKSoundSetManager.h"

#include <algorithm>

IZKSoundManager* IZKSoundManager::createSoundMgr(IZKSoundManagerFactory const& factory,
                                                 IZKUResourceManager& resourceManager)
{
    return factory.create(resourceManager);
}

ZKSoundManager::~ZKSoundManager()
{
    delete mpSoundSetManager;
}

void ZKSoundManager::setGlobalVolumeLevel(float level)
{
    mGlobalVolumeLevel = std::clamp(level, 0.0f, 1.0f);
}

void ZKSoundManager::setSoundSetManager(ZKSoundSetManager* manager)
{
    // Setting the current manager again must not delete it; null just drops the old one.
    if (manager != mpSoundSetManager)
    {
        delete mpSoundSetManager;
        mpSoundSetManager = manager;
    }
}
