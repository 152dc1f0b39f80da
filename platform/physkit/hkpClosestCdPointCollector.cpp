/*
 * Takes a new point only when it is strictly closer than the stored one, so the first of several
 * equally distant points stays.
 */
#include "physkit/hkpClosestCdPointCollector.h"

void hkpClosestCdPointCollector::addCdPoint(hkpCdPoint const& point)
{
    if (m_hasHit && point.m_contact.getDistance() >= m_hit.m_contact.getDistance())
        return;
    m_hit = {point.m_contact, point.m_cdBodyA, point.m_cdBodyB};
    m_hasHit = true;
    m_earlyOutDistance = point.m_contact.getDistance();
}

void hkpClosestCdPointCollector::reset()
{
    *this = hkpClosestCdPointCollector();
}
