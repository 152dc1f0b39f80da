/*
 * Loads and saves one flag for the tutorial; a save older than version 11, or one without the key,
 * loads as not shown.
 */
#include "game/setting/QXTutorialShown.h"

#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void QXTutorialShown::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    mShown = version >= kFirstVersionWithTutorial && map.getBool(kBoolValueToken, false);
}

void QXTutorialShown::saveToPropertyMap(IZKPropertyMap& map)
{
    map.setProperty(kBoolValueToken, mShown, kAllocBucketGeneral);
}
