#pragma once
#include "physics/havok/ZKHavokEntityInCollidableCollector.h"
#include "property/keys/eZKCollisionLayer.h"

class ZKUVector3;

// The entities whose bodies overlap a sphere, as a query on the layer meets them.
class ZKHavokEntityInSphereCollector : public ZKHavokEntityInCollidableCollector
{
public:
    using ZKHavokEntityInCollidableCollector::collectEntities;
    using ZKHavokEntityInCollidableCollector::ZKHavokEntityInCollidableCollector;

    // Nothing for a radius that is not above 0.
    virtual void collectEntities(ZKUVector3 const& centre, float radius, EntityList& out,
                                 eZKCollisionLayer layer) const;
};
