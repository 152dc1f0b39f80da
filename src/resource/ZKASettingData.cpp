/*
 * Moves the has-been-run flag to and from a property map under one key, with the current flag as
 * the read's default.
 */
#include "resource/ZKASettingData.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void ZKASettingData::writeToPropertyMap(IZKPropertyMap& map) const
{
    map.setProperty(kSettingHasBeenRunToken, mHasBeenRun, kAllocBucketLoading);
}

void ZKASettingData::readFromPropertyMap(IZKPropertyMap const& map)
{
    mHasBeenRun = map.getBool(kSettingHasBeenRunToken, mHasBeenRun);
}
