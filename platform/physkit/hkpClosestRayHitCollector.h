/*
 * Holds one nearest ray hit between resets; whether there is a hit is asked of the stored output,
 * not of a separate flag.
 */
#pragma once
#include "physkit/hkpRayHitCollector.h"
#include "physkit/hkpWorldRayCastOutput.h"

// Keeps the nearest hit.
class hkpClosestRayHitCollector : public hkpRayHitCollector
{
public:
    void addRayHit(hkpCollidable const& collidable, hkpShapeRayCastOutput const& hit) override;

    bool hasHit() const { return m_hit.hasHit(); }
    hkpWorldRayCastOutput const& getHit() const { return m_hit; }
    void reset();

private:
    hkpWorldRayCastOutput m_hit;
};
