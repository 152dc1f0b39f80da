/*
 * Casts a ray from the hook down to 10 m below it and takes the first hit that is acceptable, in
 * the order the hits are listed.
 */
#include "navigation/ZKNavFeelerTerrainCollisionOperator.h"

#include "entity/IZKEntity.h"
#include "navigation/ZKNavFeeler.h"
#include "physics/IZKWorldRayCast.h"
#include "property/keys/ZKUPropKeys.h"

bool ZKNavFeelerTerrainCollisionOperator::getCollisionWithSurface(ZKNavFeeler const& feeler, ZKUVector3& position,
                                                                  eZKSurfaceType& surface) const
{
    if (mRayCast == nullptr)
    {
        return false;
    }
    IZKWorldRayCast::Hits hits;
    mRayCast->castRay(kCollisionLayerNavFeeler, feeler.mHook, feeler.getHooksMaximumPos(), &hits);
    for (ZKRayPickOutput const& hit : hits)
    {
        IZKEntity const* const entity = hit.entity.getConst();
        bool const notPreview = false;
        // A hit without an entity is accepted; one on a preview item is skipped so that what lies
        // beneath can still count.
        if (entity != nullptr && entity->getBool(kPreviewBuildItemToken, notPreview))
        {
            continue;
        }
        surface = static_cast<eZKSurfaceType>(hit.surfaceType);
        position = ZKUVector3(feeler.mHook.x, hit.position.y, feeler.mHook.z);
        return true;
    }
    return false;
}
