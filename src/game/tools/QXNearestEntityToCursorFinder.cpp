/*
 * Works in two steps: an entity manager passes its entities to operateOnEnt(), then
 * getNearestEntity() compares those collected. Plain pointers are kept, so the result should be
 * asked for before any entity can be destroyed.
 */
#include "game/tools/QXNearestEntityToCursorFinder.h"

#include "core/math/ZKULineSegment.h"
#include "entity/IZKEntity.h"
#include "input/IZKPickingRayProvider.h"

#include <utility>

QXNearestEntityToCursorFinder::QXNearestEntityToCursorFinder(IZKPickingRayProvider const& ray, ZKPropertyKey key)
    : mRay(ray), mKey(std::move(key))
{
}

bool QXNearestEntityToCursorFinder::operateOnEnt(IZKEntity& entity)
{
    if (std::as_const(entity)[mKey].getBaseValue() != nullptr)
    {
        mEntities.push_back(&entity);
    }
    return true;
}

IZKEntity* QXNearestEntityToCursorFinder::getNearestEntity() const
{
    if (mEntities.empty())
    {
        return nullptr;
    }
    ZKULineSegment ray;
    // A ray without length has no direction to measure angles from.
    if (!mRay.getRay(ray) || ray.getDelta().lengthSqr() == 0.0f)
    {
        return mEntities.front();
    }
    ZKUVector3 const& direction = ray.getDirection();
    IZKEntity* nearest = nullptr;
    float smallest = 0.0f;
    for (IZKEntity* const entity : mEntities)
    {
        ZKUVector3 to = entity->getWorldTranslation() - ray.getOrigin();
        to.safeNormalize();
        float const angle = direction.getInteriorAngle(to);
        // The first entity is taken whatever its angle. Distance plays no part: a far entity 0.1
        // radians off the ray beats a close one at 0.3.
        if (nearest == nullptr || angle < smallest)
        {
            nearest = entity;
            smallest = angle;
        }
    }
    return nearest;
}
