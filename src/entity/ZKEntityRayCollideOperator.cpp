/*
 * Tests entities against a ray, one per call, with the physics query left until last. Ignored
 * entities, a hit already recorded in first-hit mode and the filters can each end the test
 * earlier. A hit goes to the virtual handleEntityCollided, whose result decides whether the entity
 * is accepted.
 */
#include "entity/ZKEntityRayCollideOperator.h"

#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>
#include <cmath>

#include <utility>

bool ZKEntityRayCollideOperator::operateOnEnt(IZKEntity& entity)
{
    if (std::find(mIgnored.begin(), mIgnored.end(), &entity) != mIgnored.end())
    {
        return false;
    }
    // This relies on handleEntityCollided having set mpHitEntity; an override that records nothing
    // leaves later entities open to testing.
    if (mFirstHitOnly && mpHitEntity != nullptr)
    {
        return false;
    }
    // The first filter to refuse ends the search, so later filters are not asked. A null filter
    // refuses nobody.
    if (std::any_of(mFilters.begin(), mFilters.end(),
                    [&](IZKEntityOperator* filter)
                    { return filter != nullptr && !filter->operateOnEnt(entity); }))
    {
        return false;
    }
    ZKURefCountedPtr<IZKPhysicsComponent> const physics =
        std::as_const(entity).getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken);
    if (!physics)
    {
        return false;
    }
    ZKUVector3 point;
    ZKUVector3 normal;
    if (!physics->rayCollideAgainstRigid(entity.getWorldTransform(), mSegment, mLength, point, normal,
                                         mFirstHitOnly, kCollisionLayerAll))
    {
        return false;
    }
    return handleEntityCollided(point, normal, entity);
}

bool ZKEntityRayCollideOperator::handleEntityCollided(ZKUVector3 const& point, ZKUVector3 const& normal,
                                                      IZKEntity& entity)
{
    mpHitEntity = &entity;
    mHitPoint = point;
    mHitNormal = normal;
    // Measured from the segment's origin: an offset of (3, 4, 0) has a squared length of 25 and
    // gives 5.
    mHitDistance = std::sqrt((point - mSegment.getOrigin()).lengthSqr());
    return true;
}
