/*
 * Sorts each point by the other body's owner: unmarked or ownerless ones go to the base collector,
 * marked ones to a separate list.
 */
#include "physics/havok/ZKObjectIdentifyingPointCollector.h"

#include "physkit/hkpCollidable.h"
#include "physkit/hkpWorldObject.h"

void ZKObjectIdentifyingPointCollector::addCdPoint(hkpCdPoint const& point)
{
    hkpWorldObject* const other =
        point.m_cdBodyB != nullptr ? point.m_cdBodyB->getRootCollidable()->getOwner() : nullptr;
    if (other == nullptr || !other->hasProperty(static_cast<hkUint32>(mPropertyKey)))
    {
        hkpAllCdPointCollector::addCdPoint(point);
        return;
    }
    for (std::size_t i = 0; i < mIdentified.getSize(); ++i)
    {
        if (mIdentified[i].object == other)
        {
            return;
        }
    }
    // The first contact seen for an object stays, even if a later one is deeper.
    mIdentified.pushBack({other, point.m_contact});
}
