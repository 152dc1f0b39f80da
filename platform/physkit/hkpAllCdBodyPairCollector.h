/*
 * Stores the addresses of both collidables for each reported pair and never sets the early-out
 * flag, so it does not cut a query short.
 */
#pragma once
#include "physkit/hkInplaceArray.h"
#include "physkit/hkpCdBodyPairCollector.h"

// Keeps every penetrating pair (room for 8 without allocating).
class hkpAllCdBodyPairCollector : public hkpCdBodyPairCollector
{
public:
    void addCdBodyPair(hkpCollidable const& a, hkpCollidable const& b) override { m_hits.pushBack({&a, &b}); }

    int getNumHits() const { return static_cast<int>(m_hits.getSize()); }
    hkpRootCdBodyPair const& getHit(int i) const { return m_hits[static_cast<std::size_t>(i)]; }
    // Without this between queries, new pairs are appended to the old ones.
    void reset() { m_hits.clear(); }

private:
    hkInplaceArray<hkpRootCdBodyPair, 8> m_hits;
};
