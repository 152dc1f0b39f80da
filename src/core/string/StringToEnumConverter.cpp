/*
 * Looks names up in an ordered map and values by a walk over the same map, and sends each miss to
 * a virtual hook that derived converters can replace.
 */
#include "core/string/StringToEnumConverter.h"

unsigned int StringToEnumConverter::convertStringToEnum(ZKStringToken const& name) const
{
    auto const found = mMap.find(name);
    return found != mMap.end() ? found->second : convertStringNotInMap(name);
}

ZKStringToken StringToEnumConverter::convertEnumToString(unsigned int value) const
{
    // The map is keyed by name only, so finding a value costs a linear walk.
    for (auto const& [name, entry] : mMap)
    {
        if (entry == value)
        {
            return name;
        }
    }
    return convertEnumNotInMap(value);
}

unsigned int StringToEnumConverter::convertStringNotInMap(ZKStringToken const&) const
{
    return 0;
}

ZKStringToken StringToEnumConverter::convertEnumNotInMap(unsigned int) const
{
    return ZKStringToken::sEmptyString;
}

void StringToEnumConverter::addEntry(ZKStringToken const& name, unsigned int value)
{
    mMap.insert_or_assign(name, value);
}
