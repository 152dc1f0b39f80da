/*
 * Keeps the hit with the smallest fraction, the first one winning a tie, and stores the collidable
 * by address without owning it.
 */
#include "physkit/hkpClosestRayHitCollector.h"

void hkpClosestRayHitCollector::addRayHit(hkpCollidable const& collidable, hkpShapeRayCastOutput const& hit)
{
    if (hit.m_hitFraction >= m_hit.m_hitFraction)
        return;
    m_hit.m_hitFraction = hit.m_hitFraction;
    m_hit.m_normal = hit.m_normal;
    m_hit.m_rootCollidable = &collidable;
    m_earlyOutHitFraction = hit.m_hitFraction;
}

void hkpClosestRayHitCollector::reset()
{
    m_hit.reset();
    m_earlyOutHitFraction = 1.0f;
}
