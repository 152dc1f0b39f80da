/*
 * Looks up the other body's owner through its root collidable and drops marked points before the
 * base collector sees them; points without an owner pass through.
 */
#include "physics/havok/ZKObjectFilteringCollector.h"

#include "physkit/hkpCollidable.h"
#include "physkit/hkpWorldObject.h"

void ZKObjectFilteringCollector::addCdPoint(hkpCdPoint const& point)
{
    hkpWorldObject const* const other =
        point.m_cdBodyB != nullptr ? point.m_cdBodyB->getRootCollidable()->getOwner() : nullptr;
    if (other != nullptr && other->hasProperty(static_cast<hkUint32>(mPropertyKey)))
    {
        return;
    }
    hkpClosestCdPointCollector::addCdPoint(point);
}
