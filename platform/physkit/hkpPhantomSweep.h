#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkAabb.h"

#include <cstddef>
#include <vector>

class hkpPhantom;

// The pairs of a world's phantoms whose boxes overlap, found by one sweep along x over the boxes as
// they stand, so that refreshing every phantom after a step costs the pairs rather than the square of
// the herd. It holds while the world's phantoms stay where they are and no shape changes; the stamp
// it was made under says which.
class hkpPhantomSweep
{
public:
    struct Stamp
    {
        hkUint32 phantomChanges = 0;
        hkUint32 shapeRevision = 0;
        bool operator==(Stamp const&) const = default;
    };

    // Sweeps the phantoms, kept in the order given.
    void build(std::vector<hkpPhantom*> const& phantoms, Stamp stamp);
    bool holds(Stamp stamp) const { return m_built && m_stamp == stamp; }
    void forget() { m_built = false; }

    // The place of the phantom in the order it was built from; false when it was not there.
    bool indexOf(hkpPhantom const* phantom, std::size_t& index) const;
    // The places of the phantoms whose boxes overlap the one at index, in increasing order.
    std::vector<std::size_t> const& overlapsOf(std::size_t index) const { return m_overlaps[index]; }

private:
    struct Entry
    {
        hkAabb box;
        std::size_t index;
    };

    bool m_built = false;
    Stamp m_stamp;
    std::vector<Entry> m_entries;
    std::vector<std::vector<std::size_t>> m_overlaps;
    // (phantom, place) by phantom address, for indexOf.
    std::vector<std::pair<hkpPhantom const*, std::size_t>> m_places;
};
