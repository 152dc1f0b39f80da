#pragma once
#include "physkit/hkInplaceArray.h"
#include "physkit/hkpRayHitCollector.h"
#include "physkit/hkpWorldRayCastOutput.h"

// Keeps every hit in the order the world found them (room for 8 without allocating).
class hkpAllRayHitCollector : public hkpRayHitCollector
{
public:
    void addRayHit(hkpCollidable const& collidable, hkpShapeRayCastOutput const& hit) override;

    int getNumHits() const { return static_cast<int>(m_hits.getSize()); }
    hkpWorldRayCastOutput const& getHit(int i) const { return m_hits[static_cast<std::size_t>(i)]; }
    // Nearest first.
    void sortHits();
    void reset() { m_hits.clear(); }

private:
    hkInplaceArray<hkpWorldRayCastOutput, 8> m_hits;
};
