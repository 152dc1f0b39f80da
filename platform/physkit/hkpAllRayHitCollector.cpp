/*
 * Turns each shape-level hit into a world-level one that also names its collidable, appends it,
 * and can sort the list by hit fraction.
 */
#include "physkit/hkpAllRayHitCollector.h"

#include <utility>

void hkpAllRayHitCollector::addRayHit(hkpCollidable const& collidable, hkpShapeRayCastOutput const& hit)
{
    hkpWorldRayCastOutput output;
    output.m_hitFraction = hit.m_hitFraction;
    output.m_normal = hit.m_normal;
    // Kept as an address, so the hit must not outlive the collidable.
    output.m_rootCollidable = &collidable;
    m_hits.pushBack(output);
}

void hkpAllRayHitCollector::sortHits()
{
    // Insertion sort: stable, and the lists are short.
    for (std::size_t i = 1; i < m_hits.getSize(); ++i)
        for (std::size_t j = i; j > 0 && m_hits[j].m_hitFraction < m_hits[j - 1].m_hitFraction; --j)
            std::swap(m_hits[j], m_hits[j - 1]);
}
