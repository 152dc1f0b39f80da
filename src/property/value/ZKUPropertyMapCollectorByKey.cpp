/*
 * Filters the maps of a visited vector by whether mKey has a non-empty value in them. Matches are
 * appended to the caller's list, which is not cleared first, so results of several visits
 * accumulate.
 */
#include "property/value/ZKUPropertyMapCollectorByKey.h"

#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

void ZKUPropertyMapCollectorByKey::handleProperty(ZKPropertyKey const&, ZKPropertyType,
                                                  ZKPropertyValue const& value)
{
    auto const vector = static_cast<ZKURefCountedPtr<IZKPropertyVector>>(value);
    if (!vector)
    {
        return;
    }
    for (unsigned long i = 0; i < vector->size(); ++i)
    {
        auto const map = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*vector->at(i));
        if (map && (*map)[mKey].getBaseValue() != nullptr)
        {
            mOut.push_back(map);
        }
    }
}
