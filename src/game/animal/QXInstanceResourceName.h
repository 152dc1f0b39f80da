#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyMap.h"

// The resource name an instance's data holds under key, stored as a resource name, a wide token or
// wide text; false when it holds none. Instance data may come from a saved game: the resource
// manager that loads the name keeps it inside the content root.
inline bool readInstanceResourceName(IZKPropertyMap const& instanceData, ZKPropertyKey const& key,
                                     ZKUResourceName& name)
{
    ZKPropertyValue const& value = instanceData[key];
    if (auto const* const resource = value.tryGet<ZKUResourceName>())
    {
        name = *resource;
    }
    else if (auto const* const token = value.tryGet<ZKUnicodeStringToken>())
    {
        name = ZKUResourceName(*token);
    }
    else if (auto const* const text = value.tryGet<ZKUnicodeString>())
    {
        name = ZKUResourceName(*text);
    }
    else
    {
        return false;
    }
    return !name.getStr().empty();
}
