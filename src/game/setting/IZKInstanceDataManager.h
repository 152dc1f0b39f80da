#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKIdentifier;
class ZKStringToken;

// The data kept for each instance of a setting.
class IZKInstanceDataManager
{
public:
    virtual ~IZKInstanceDataManager() = default;
    // Null when the instance has none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap>
    getSettingInstanceData(ZKIdentifier const& instanceID) const = 0;
    // Keeps the entity's saved map under the setting instance, replacing one of the same GUID.
    virtual void addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map) = 0;
    virtual void removeEntityInstanceByGUID(ZKStringToken const& instanceName, unsigned int guid) = 0;
    // Forgets what was built on the entity's build slot.
    virtual void removeBuildData(unsigned int guid) = 0;
};
