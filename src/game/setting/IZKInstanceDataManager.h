#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKIdentifier;

// The data kept for each instance of a setting.
class IZKInstanceDataManager
{
public:
    virtual ~IZKInstanceDataManager() = default;
    // Null when the instance has none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap>
    getSettingInstanceData(ZKIdentifier const& instanceID) const = 0;
};
