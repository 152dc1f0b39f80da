/*
 * Overlap query with a lasting sphere: each call sets radius, position and layer on the members,
 * then runs the base query on them.
 */
#include "physics/havok/ZKHavokEntityInSphereCollector.h"

#include "core/math/ZKUVector3.h"
#include "physics/havok/ZKHavokUtil.h"

#include <cmath>

ZKHavokEntityInSphereCollector::ZKHavokEntityInSphereCollector(hkpWorld& world, IZKEntityMgr const& entities)
    : ZKHavokEntityInCollidableCollector(world, entities), mSphere(0.0f), mQuery(&mSphere, &mPlaced)
{
}

void ZKHavokEntityInSphereCollector::collectEntities(ZKUVector3 const& centre, float radius, EntityList& out,
                                                     eZKCollisionLayer layer)
{
    // The negated comparison also turns away NaN, which isfinite alone would leave to infinity's
    // branch.
    if (!(radius > 0.0f) || !std::isfinite(radius))
    {
        return;
    }
    mSphere.setRadius(radius);
    mPlaced.setTranslation(ZKHavokUtil::toKit(centre));
    mQuery.setCollisionFilterInfo(static_cast<hkUint32>(layer));
    // Otherwise the previous query's hits would be listed again.
    mPairs.reset();
    collectEntities(mQuery, mPairs, out);
}
