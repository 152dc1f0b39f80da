/*
 * Passes a point to the base collector when the other body is an entity with matching filter info,
 * so phantoms and ownerless points never count.
 */
#include "physics/havok/ZKParamOneObjectCollector.h"

#include "physkit/hkpCollidable.h"
#include "physkit/hkpWorldObject.h"

void ZKParamOneObjectCollector::addCdPoint(hkpCdPoint const& point)
{
    hkpWorldObject const* const other = point.m_cdBodyB != nullptr ? point.m_cdBodyB->getOwner() : nullptr;
    if (other != nullptr && other->getObjectType() == hkpWorldObject::OBJECT_ENTITY &&
        point.m_cdBodyB->getCollisionFilterInfo() == mFilterInfo)
    {
        hkpClosestCdPointCollector::addCdPoint(point);
    }
}
