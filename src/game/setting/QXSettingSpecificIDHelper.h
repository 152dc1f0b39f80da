#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "property/value/IZKPropertyMap.h"

class ZKPropertyKey;

// Reads the identifiers a setting's data assigns to named keys, so that a screen can find the
// identifiers particular to the place it is shown in.
class QXSettingSpecificIDHelper
{
public:
    // map may be null: every identifier is then invalid.
    explicit QXSettingSpecificIDHelper(ZKURefCountedConstPtr<IZKPropertyMap> map) : mMap(std::move(map)) {}

    // The invalid identifier when there is no map or no identifier under the key.
    ZKIdentifier getID(ZKPropertyKey const& key) const;

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mMap;
};
