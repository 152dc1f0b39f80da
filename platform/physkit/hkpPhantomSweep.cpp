/*
 * Finds the overlapping pairs among phantom boxes by sorting them along x and comparing each box
 * only with those that start before it ends. Results are stored by the phantom's place in the
 * given list, and a table sorted by address lets indexOf find that place by binary search.
 */
#include "physkit/hkpPhantomSweep.h"

#include "physkit/hkpPhantom.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{

bool overlap(hkAabb const& a, hkAabb const& b)
{
    return b.m_min.x <= a.m_max.x && b.m_max.x >= a.m_min.x && b.m_min.y <= a.m_max.y &&
           b.m_max.y >= a.m_min.y && b.m_min.z <= a.m_max.z && b.m_max.z >= a.m_min.z;
}

} // namespace

void hkpPhantomSweep::build(std::vector<hkpPhantom*> const& phantoms, Stamp stamp)
{
    std::size_t const count = phantoms.size();
    m_entries.resize(count);
    m_places.resize(count);
    m_overlaps.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        phantoms[i]->calcAabb(m_entries[i].box);
        m_entries[i].index = i;
        m_places[i] = {phantoms[i], i};
        m_overlaps[i].clear();
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [](Entry const& a, Entry const& b) { return a.box.m_min.x < b.box.m_min.x; });
    // Starts only grow in this order, so the first box past the end stops the scan: with x ranges
    // 0 to 3, 2 to 4 and 5 to 6, the first box is tested against the second alone.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count && m_entries[j].box.m_min.x <= m_entries[i].box.m_max.x; ++j)
            if (overlap(m_entries[i].box, m_entries[j].box))
            {
                m_overlaps[m_entries[i].index].push_back(m_entries[j].index);
                m_overlaps[m_entries[j].index].push_back(m_entries[i].index);
            }
    // Neighbours were found in x order, but overlapsOf promises increasing places.
    for (std::vector<std::size_t>& overlaps : m_overlaps)
        std::sort(overlaps.begin(), overlaps.end());
    // The lookup in indexOf must use this same ordering.
    std::sort(m_places.begin(), m_places.end(),
              [](auto const& a, auto const& b) { return std::less<hkpPhantom const*>()(a.first, b.first); });
    m_stamp = stamp;
    m_built = true;
}

bool hkpPhantomSweep::indexOf(hkpPhantom const* phantom, std::size_t& index) const
{
    auto found = std::lower_bound(m_places.begin(), m_places.end(), phantom,
                                  [](auto const& place, hkpPhantom const* p)
                                  { return std::less<hkpPhantom const*>()(place.first, p); });
    if (found == m_places.end() || found->first != phantom)
        return false;
    index = found->second;
    return true;
}
