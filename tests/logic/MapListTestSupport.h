#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <initializer_list>

// A property vector holding the given maps in order, as data files list states, transitions and
// story events.
inline ZKURefCountedPtr<IZKPropertyVector>
listOf(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> maps)
{
    ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
    for (ZKURefCountedPtr<IZKPropertyMap> const& map : maps)
    {
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
    }
    return list;
}
