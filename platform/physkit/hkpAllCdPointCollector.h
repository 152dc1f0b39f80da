/*
 * Copies each reported point into its own list and leaves the early-out distance alone, so hits
 * already kept do not narrow the query.
 */
#pragma once
#include "physkit/hkInplaceArray.h"
#include "physkit/hkpCdPointCollector.h"

// Keeps every point (room for 8 without allocating).
class hkpAllCdPointCollector : public hkpCdPointCollector
{
public:
    void addCdPoint(hkpCdPoint const& point) override
    {
        m_hits.pushBack({point.m_contact, point.m_cdBodyA, point.m_cdBodyB});
    }

    int getNumHits() const { return static_cast<int>(m_hits.getSize()); }
    hkpRootCdPoint const& getHit(int i) const { return m_hits[static_cast<std::size_t>(i)]; }
    // Closest first.
    void sortHits();
    void reset() { m_hits.clear(); }

private:
    // The entries hold collidable addresses, so they are usable only while those collidables live.
    hkInplaceArray<hkpRootCdPoint, 8> m_hits;
};
