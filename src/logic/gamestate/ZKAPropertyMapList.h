#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"

// Saved lists: of property maps, and of identifiers.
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

// The element's map; null when it holds no map (a damaged save, or data of another type).
inline ZKURefCountedPtr<IZKPropertyMap> elementMap(PropertyTypeValuePair const& element)
{
    auto const* const map =
        element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    return map != nullptr ? *map : nullptr;
}

// What findIndex answers when no map matches.
inline constexpr unsigned long kNoIndex = static_cast<unsigned long>(-1);

// The index of the first map of list whose string token under key is name; kNoIndex without one
// (or without a list).
inline unsigned long findIndex(IZKPropertyVector const* list, ZKPropertyKey const& key, ZKStringToken const& name)
{
    for (unsigned long index = 0; list != nullptr && index < list->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = elementMap(*list->getTypeValuePair(index));
        if (entry && entry->getStringToken(key, ZKStringToken::sEmptyString) == name)
        {
            return index;
        }
    }
    return kNoIndex;
}

// The first map of list whose string token under key is name; null without one (or without a list).
inline ZKURefCountedPtr<IZKPropertyMap> findMap(IZKPropertyVector const* list, ZKPropertyKey const& key,
                                                ZKStringToken const& name)
{
    unsigned long const index = findIndex(list, key, name);
    return index != kNoIndex ? elementMap(*list->getTypeValuePair(index)) : nullptr;
}

// A new empty list set in map under key; null, and map unchanged, when no memory could be had.
inline ZKURefCountedPtr<IZKPropertyVector> setNewList(IZKPropertyMap& map, ZKPropertyKey const& key,
                                                      eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (bucket) ZKPropertyVector);
    if (!list || !map.setProperty(key, list, bucket))
    {
        return nullptr;
    }
    return list;
}

// The id appended to list; false, and nothing appended, when no memory could be had.
inline bool appendIdentifier(IZKPropertyVector& list, ZKIdentifier const& id, eAllocBucket valueBucket)
{
    ZKPropertyValue* const value = ZKPropertyValueFactory::private_create_calledFromMacro(valueBucket, id);
    if (value == nullptr)
    {
        return false;
    }
    list.addProperty(kPropertyType_Identifier, value);
    return true;
}
} // namespace ZKAPropertyMapList
