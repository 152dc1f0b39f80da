/*
 * Numbers names in the order they first arrive, with a list for index to name and a hash map for
 * name to index.
 */
#include "behaviour/hkbSymbolLinker.h"

int hkbSymbolLinker::link(std::string const& name)
{
    // emplace leaves a known name's index alone; a new name gets the list's size, its position
    // once appended.
    auto const [place, added] = m_indices.emplace(name, static_cast<int>(m_names.size()));
    if (added)
        m_names.push_back(name);
    return place->second;
}

int hkbSymbolLinker::find(std::string const& name) const
{
    auto const place = m_indices.find(name);
    return place == m_indices.end() ? -1 : place->second;
}

void hkbSymbolLinker::clear()
{
    m_names.clear();
    m_indices.clear();
}
