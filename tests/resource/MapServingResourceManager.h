#pragma once
// A resource manager that serves prepared property maps by name as type PMap and nothing else.
#include "support/NullResourceManager.h"

#include <map>
#include <string>

class MapServingResourceManager : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = maps.find(name.getStr().c_str());
        return type == kResourceTypePMap && found != maps.end() ? found->second : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
};
