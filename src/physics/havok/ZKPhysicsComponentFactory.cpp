#include "physics/havok/ZKPhysicsComponentFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/ZKGPhysicsComponent.h"
#include "render/scene/ZKGScene.h"

ZKURefCountedPtr<IZKPhysicsComponent>
ZKPhysicsComponentFactory::createPhysicsComponent(eControllerType, ZKURefCountedPtr<ZKGScene> const& scene,
                                                  IZKEntityMgr&)
{
    if (!scene)
    {
        return nullptr;
    }
    return ZKURefCountedPtr<IZKPhysicsComponent>(new (kAllocBucket) ZKGPhysicsComponent(scene));
}
