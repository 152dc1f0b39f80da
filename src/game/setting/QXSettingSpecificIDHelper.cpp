/*
 * Answers each lookup from the map given at construction, so callers need to test for just one
 * result, the invalid identifier.
 */
#include "game/setting/QXSettingSpecificIDHelper.h"

#include "property/value/IZKPropertyMap.h"

ZKIdentifier QXSettingSpecificIDHelper::getID(ZKPropertyKey const& key) const
{
    return mMap ? mMap->getPropertyConst<ZKIdentifier>(key, ZKIdentifier::sInvalidIdentifier)
                : ZKIdentifier::sInvalidIdentifier;
}
