#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// The property map of the setting that is loaded; the game supplies it.
class IZKCurrentSettingPropertyMapFetcher
{
public:
    virtual ~IZKCurrentSettingPropertyMapFetcher() = default;
    // Null when no setting is loaded.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const = 0;
};
