#pragma once
#include "physics/havok/ZKHavokEntityInBoundingBoxCollector.h"

class ZKEntityHandle;

// The entities overlapping another entity's physical size (its scene's bounding box) where it
// stands. An entity without "PhysicsComponent", without scene physics or of size zero overlaps
// nothing.
class ZKHavokEntityOverlapCollector : public ZKHavokEntityInBoundingBoxCollector
{
public:
    using ZKHavokEntityInBoundingBoxCollector::collectEntities;
    using ZKHavokEntityInBoundingBoxCollector::ZKHavokEntityInBoundingBoxCollector;

    void collectEntities(ZKEntityHandle& entity, EntityList& out, eZKCollisionLayer layer) const;
};
