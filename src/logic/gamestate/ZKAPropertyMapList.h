#pragma once
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"

// Saved lists whose elements are property maps.
namespace ZKAPropertyMapList
{
// A new empty map appended to list; null, and nothing appended, when no memory could be had.
inline ZKURefCountedPtr<IZKPropertyMap> appendNewMap(IZKPropertyVector& list, eAllocBucket mapBucket,
                                                     eAllocBucket valueBucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(mapBucket));
    ZKPropertyValue* const value =
        map ? ZKPropertyValueFactory::private_create_calledFromMacro(valueBucket, map) : nullptr;
    if (value == nullptr)
    {
        return nullptr;
    }
    list.addProperty(kPropertyType_propertymap, value);
    return map;
}

// The element's map; null when it holds no map (a damaged save).
inline ZKURefCountedPtr<IZKPropertyMap> elementMap(PropertyTypeValuePair const& element)
{
    return element.value != nullptr ? static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value) : nullptr;
}
} // namespace ZKAPropertyMapList
