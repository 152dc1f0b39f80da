#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKPropertyKey;

// The current setting's data as the game keeps it.
class IZKCurrentSettingPropertyMapFetcher
{
public:
    virtual ~IZKCurrentSettingPropertyMapFetcher() = default;
    // The active setting's map; null when no setting is active.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const = 0;
    // A map the setting refers to under key; null when it refers to none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const& key) const = 0;
    // Whether the active setting is the nursery.
    virtual bool isNursery() const = 0;
};
