/*
 * Keeps lists of bank names per group and hands a whole list to the sound manager to load or drop.
 */
#include "sound/ZKSoundSetManager.h"

#include <algorithm>

void ZKSoundSetManager::addSoundSetToGroup(ZKIdentifier const& group, ZKStringToken const& soundSet)
{
    // Creates the group on its first name.
    IZKSoundManager::BankNames& names = mGroups[group];
    if (std::find(names.begin(), names.end(), soundSet) == names.end())
    {
        names.push_back(soundSet);
    }
}

IZKSoundManager::BankNames const* ZKSoundSetManager::getSoundSets(ZKIdentifier const& group) const
{
    auto const found = mGroups.find(group);
    return found != mGroups.end() ? &found->second : nullptr;
}

void ZKSoundSetManager::cacheSoundsInSoundSetGroup(ZKIdentifier const& group)
{
    // An unknown group loads nothing and is not created.
    if (IZKSoundManager::BankNames const* const names = getSoundSets(group))
    {
        mSoundManager.preCacheSounds(*names);
    }
}

void ZKSoundSetManager::removeSoundSetGroup(ZKIdentifier const& group)
{
    auto const found = mGroups.find(group);
    if (found != mGroups.end())
    {
        // Must come before the erase, which destroys the list passed here.
        mSoundManager.clearCacheOfSounds(found->second);
        mGroups.erase(found);
    }
}
