/*
 * Keeps two arrays, one for each direction, which add fills together so that a lookup either way
 * is a single index and gaps read as -1.
 */
#include "behaviour/hkbSymbolIdMap.h"

void hkbSymbolIdMap::add(hkInt32 internal, hkInt32 external)
{
    // Ids serve as indices on both sides, so a pair with either id negative is dropped whole.
    if (internal < 0 || external < 0)
        return;
    put(m_internalToExternal, internal, external);
    put(m_externalToInternal, external, internal);
}

hkInt32 hkbSymbolIdMap::getExternal(hkInt32 internal) const
{
    return lookUp(m_internalToExternal, internal);
}

hkInt32 hkbSymbolIdMap::getInternal(hkInt32 external) const
{
    return lookUp(m_externalToInternal, external);
}

void hkbSymbolIdMap::clear()
{
    m_internalToExternal.clear();
    m_externalToInternal.clear();
}

hkInt32 hkbSymbolIdMap::lookUp(std::vector<hkInt32> const& map, hkInt32 id)
{
    return id >= 0 && static_cast<std::size_t>(id) < map.size() ? map[static_cast<std::size_t>(id)] : -1;
}

void hkbSymbolIdMap::put(std::vector<hkInt32>& map, hkInt32 id, hkInt32 value)
{
    // Putting id 5 into an empty map makes six entries, with 0 to 4 holding -1.
    if (map.size() <= static_cast<std::size_t>(id))
        map.resize(static_cast<std::size_t>(id) + 1, -1);
    map[static_cast<std::size_t>(id)] = value;
}
