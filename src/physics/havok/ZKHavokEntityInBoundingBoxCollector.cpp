/*
 * Runs an overlap query with a temporary box shape placed at the centre without rotation, and
 * leaves finding and listing the entities to the base class.
 */
#include "physics/havok/ZKHavokEntityInBoundingBoxCollector.h"

#include "core/math/FloatEqual.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCollidable.h"

void ZKHavokEntityInBoundingBoxCollector::collectEntities(ZKUVector3 const& centre,
                                                          ZKUVector3 const& halfExtents, EntityList& out,
                                                          eZKCollisionLayer layer) const
{
    // A flat box such as (2, 0, 2) still queries, as one extent above kEpsilon is enough.
    if (!(halfExtents.x > kEpsilon || halfExtents.y > kEpsilon || halfExtents.z > kEpsilon))
    {
        return;
    }
    auto* const box = new hkpBoxShape(ZKHavokUtil::toKit(halfExtents), hkConvexShapeDefaultRadius);
    hkTransform placed;
    placed.setTranslation(ZKHavokUtil::toKit(centre));
    hkpCollidable query(box, &placed);
    query.setCollisionFilterInfo(static_cast<hkUint32>(layer));
    collectEntities(query, out);
    // The creating reference goes last, since the query points at the box.
    box->removeReference();
}
