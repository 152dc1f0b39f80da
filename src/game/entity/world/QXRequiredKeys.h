#pragma once
#include "core/math/ZKURefCountedPtr.h"

#include <initializer_list>

class IZKErrorHandler;
class IZKPropertyMap;
class ZKPropertyKey;

// Checks of the keys the world-object controllers cannot do without.
class QXRequiredKeys
{
public:
    // Whether the description holds every key; the first missing one is reported.
    static bool hasAll(ZKURefCountedPtr<IZKPropertyMap> const& description, char const* what, IZKErrorHandler& errors,
                       std::initializer_list<ZKPropertyKey const*> keys);
    // Whether the description's vector under key holds anything; reports
    // "<what> has an empty "<key>": it spawns nothing from it." otherwise.
    static bool hasEntries(IZKPropertyMap const& description, ZKPropertyKey const& key, char const* what,
                           IZKErrorHandler& errors);
};
