#include "physics/havok/ZKHavokControllerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/havok/ZKRigidBody.h"

void ZKHavokControllerFactory::createPhysicsBodyWithNoSkeleton(DataList& out, float scale, eControllerType,
                                                               ZKEntityHandle const& entity,
                                                               IZKHavokPhysicsWorld& world,
                                                               IZKGScenePhysics const& scene)
{
    for (unsigned int i = 0; i < scene.getRigidBodyCount(); ++i)
    {
        if (hkpRigidBody const* const source = scene.getRigidBody(i))
        {
            out.push_back(new (kAllocBucketRigidBody) ZKRigidBody(*source, entity, world, scale));
        }
    }
}
