#pragma once
#include "physics/havok/ZKHavokEntityInCollidableCollector.h"
#include "property/keys/eZKCollisionLayer.h"

class ZKUVector3;

// The entities whose bodies overlap an axis-aligned box, as a query on the layer meets them.
class ZKHavokEntityInBoundingBoxCollector : public ZKHavokEntityInCollidableCollector
{
public:
    using ZKHavokEntityInCollidableCollector::collectEntities;
    using ZKHavokEntityInCollidableCollector::ZKHavokEntityInCollidableCollector;

    // Nothing for a box of size zero (all half extents within kEpsilon of 0).
    virtual void collectEntities(ZKUVector3 const& centre, ZKUVector3 const& halfExtents, EntityList& out,
                                 eZKCollisionLayer layer) const;
};
