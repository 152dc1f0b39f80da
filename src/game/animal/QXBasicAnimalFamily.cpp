/*
 * Keeps a family's name, unlocked flag and new-animal count, and moves them to and from a property
 * map. Values left out when saving equal the defaults used when loading, so a round trip restores
 * them.
 */
#include "game/animal/QXBasicAnimalFamily.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

QXBasicAnimalFamily const QXBasicAnimalFamily::kNullAnimalFamily;

void QXBasicAnimalFamily::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Reset before the version test, so a reused record given version 7 ends up locked with 0 new
    // animals instead of keeping its earlier state.
    mUnlocked = false;
    mNewChildren = 0;
    if (version < kFirstVersionWithState)
    {
        return;
    }
    mName = map.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString);
    mUnlocked = map.getBool(kUnlockedToken, false);
    // A damaged count below 0 would make the family's new marker go out early; it reads as none.
    mNewChildren = std::max(map.getInt(kNewChildrenCountToken, 0), 0);
}

void QXBasicAnimalFamily::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kAnimalFamilyToken, mName, kAllocBucketLoading);
    if (mUnlocked)
    {
        map.setProperty(kUnlockedToken, true, kAllocBucketLoading);
    }
    if (mNewChildren != 0)
    {
        map.setProperty(kNewChildrenCountToken, mNewChildren, kAllocBucketLoading);
    }
}

void QXBasicAnimalFamily::removeNewAnimal()
{
    if (mNewChildren > 0)
    {
        --mNewChildren;
    }
}

void QXBasicAnimalFamily::copy(IQXAnimalFamily const& other)
{
    // Only a nameless record takes the other's name, so copying kNullAnimalFamily into a named one
    // clears its state but not its identity.
    if (mName.empty())
    {
        mName = other.getFamilyName();
    }
    mUnlocked = other.isUnlocked();
    mNewChildren = other.getNewAnimalCount();
}
