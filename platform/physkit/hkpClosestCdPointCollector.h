/*
 * Holds one closest contact together with the bodies it came from; getHit and getHitContact are
 * meaningful only while hasHit is true.
 */
#pragma once
#include "physkit/hkpCdPointCollector.h"

// Keeps the closest point.
class hkpClosestCdPointCollector : public hkpCdPointCollector
{
public:
    void addCdPoint(hkpCdPoint const& point) override;

    bool hasHit() const { return m_hasHit; }
    hkpRootCdPoint const& getHit() const { return m_hit; }
    hkContactPoint const& getHitContact() const { return m_hit.m_contact; }
    void reset();

private:
    hkpRootCdPoint m_hit;
    bool m_hasHit = false;
};
