/*
 * Undoes what the container put into the world: a phantom is removed and then released, an owned
 * body leaves through the physics world, another through the kit world.
 */
#include "physics/havok/ZKShapeContainer.h"

#include "physics/IZKHavokPhysicsWorld.h"
#include "physkit/hkpCachingShapePhantom.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

ZKShapeContainer::~ZKShapeContainer()
{
    hkpWorld* const kitWorld = world.getWorld();
    if (phantom != nullptr)
    {
        kitWorld->removePhantom(phantom);
        phantom->removeReference();
    }
    if (body != nullptr && ownsBody)
    {
        world.removePhysicsEntity(body);
    }
    else if (body != nullptr)
    {
        kitWorld->removeEntity(body);
    }
}
