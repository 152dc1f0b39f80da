#pragma once
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

// Calls visit(map) for every element of the vector under key that is a property map, in order;
// false when the key holds no vector.
template <class Visit>
bool forEachMapElement(IZKPropertyMap const& map, ZKPropertyKey const& key, Visit visit)
{
    ZKURefCountedPtr<IZKPropertyVector> const list = map.getPropertyVector(key, nullptr);
    if (!list)
    {
        return false;
    }
    for (PropertyTypeValuePair const& element : *list)
    {
        auto const* const child =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (child != nullptr && *child)
        {
            visit(**child);
        }
    }
    return true;
}
