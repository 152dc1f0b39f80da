#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValue.h"

// The payload of a value read from a file, when it holds a T; null otherwise. Files may give a
// key or element another type than the one a converter expects.
template <class T> T const* getPayload(ZKPropertyValue const& value)
{
    return value.tryGet<T>();
}

// The description map that a two-stage value holds under "PropertyMapValue" of its own map; null
// when either map is missing or of another type.
inline IZKPropertyMap* getHeldPropertyMap(ZKPropertyValue const& value)
{
    auto const* const map = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    auto const* const held =
        map != nullptr && *map
            ? (*map)->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMap>>(kPropertyMapValueToken)
            : nullptr;
    return held != nullptr ? held->get() : nullptr;
}
