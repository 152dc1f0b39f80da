#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"
#include "sound/IZKSoundManager.h"

#include <map>

// Groups logical bank names (sound sets) under identifiers, so that the banks of a setting or a
// backdrop are precached and dropped as one.
class ZKSoundSetManager
{
public:
    explicit ZKSoundSetManager(IZKSoundManager& soundManager) : mSoundManager(soundManager) {}

    // A group never holds a name twice.
    void addSoundSetToGroup(ZKIdentifier const& group, ZKStringToken const& soundSet);
    // Null for a group that does not exist.
    IZKSoundManager::BankNames const* getSoundSets(ZKIdentifier const& group) const;
    void cacheSoundsInSoundSetGroup(ZKIdentifier const& group);
    // Drops the group's banks and forgets the group.
    void removeSoundSetGroup(ZKIdentifier const& group);

private:
    using Groups = std::map<ZKIdentifier, IZKSoundManager::BankNames, std::less<>,
                            ZKAllocator<std::pair<ZKIdentifier const, IZKSoundManager::BankNames>,
                                        kAllocBucketGeneral>>;

    IZKSoundManager& mSoundManager;
    Groups mGroups;
};
