/*
 * Reduces an entity to a box, centred on its world translation with its scene's half extents, and
 * hands that to the bounding box query. Only the translation is read, so the box stays
 * axis-aligned however the entity is turned.
 */
#include "physics/havok/ZKHavokEntityOverlapCollector.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsComponent.h"

void ZKHavokEntityOverlapCollector::collectEntities(ZKEntityHandle& entity, EntityList& out,
                                                    eZKCollisionLayer layer) const
{
    IZKEntity const* const target = entity.getConst();
    IZKPhysicsComponent const* const physics = target != nullptr ? IZKPhysicsComponent::of(*target) : nullptr;
    IZKGScenePhysics const* const scene = physics != nullptr ? physics->getScenePhysics() : nullptr;
    if (scene == nullptr)
    {
        return;
    }
    // A scene implies a target, so target needs no further check.
    collectEntities(target->getWorldTransform().getTranslation(), scene->getAABBHalfExtents(), out, layer);
}
