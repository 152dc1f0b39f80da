/*
 * Picks and allocates the physics component for a scene; the controlling system also gets the
 * message bus and entity manager, while the plain one needs the scene alone.
 */
#include "physics/havok/ZKPhysicsComponentFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/ZKControllingPhysicsSystem.h"
#include "physics/havok/ZKGPhysicsComponent.h"
#include "render/scene/ZKGScene.h"

ZKURefCountedPtr<IZKPhysicsComponent>
ZKPhysicsComponentFactory::createPhysicsComponent(eControllerType type, ZKURefCountedPtr<ZKGScene> const& scene,
                                                  IZKEntityMgr& entities)
{
    if (!scene)
    {
        return nullptr;
    }
    if (type == kControllerPhysics)
    {
        // The counted pointer takes the new object at once, so no raw pointer reaches the caller.
        return ZKURefCountedPtr<IZKPhysicsComponent>(new (kAllocBucket)
                                                         ZKControllingPhysicsSystem(mBus, scene, entities));
    }
    return ZKURefCountedPtr<IZKPhysicsComponent>(new (kAllocBucket) ZKGPhysicsComponent(scene));
}
