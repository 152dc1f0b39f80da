#include "physics/havok/ZKHavokEntityInSphereCollector.h"

#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpSphereShape.h"

void ZKHavokEntityInSphereCollector::collectEntities(ZKUVector3 const& centre, float radius, EntityList& out,
                                                     eZKCollisionLayer layer) const
{
    if (!(radius > 0.0f))
    {
        return;
    }
    auto* const sphere = new hkpSphereShape(radius);
    hkTransform placed;
    placed.setTranslation(ZKHavokUtil::toKit(centre));
    hkpCollidable query(sphere, &placed);
    query.setCollisionFilterInfo(static_cast<hkUint32>(layer));
    collectEntities(query, out);
    sphere->removeReference();
}
