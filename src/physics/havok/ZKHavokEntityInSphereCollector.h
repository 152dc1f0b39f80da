#pragma once
#include "physics/havok/ZKHavokEntityInCollidableCollector.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpSphereShape.h"
#include "property/keys/eZKCollisionLayer.h"

class ZKUVector3;

// The entities whose bodies overlap a sphere, as a query on the layer meets them. Every query uses
// the one sphere, placement and pair list, so that a query asked each frame allocates nothing once
// warmed and the world keeps its pair algorithms for the sphere from one query to the next.
class ZKHavokEntityInSphereCollector : public ZKHavokEntityInCollidableCollector
{
public:
    using ZKHavokEntityInCollidableCollector::collectEntities;

    ZKHavokEntityInSphereCollector(hkpWorld& world, IZKEntityMgr const& entities);

    // Nothing for a radius that is not above 0 or not finite.
    virtual void collectEntities(ZKUVector3 const& centre, float radius, EntityList& out, eZKCollisionLayer layer);

private:
    hkpSphereShape mSphere;
    hkTransform mPlaced;
    hkpCollidable mQuery;
    hkpAllCdBodyPairCollector mPairs;
};
