#pragma once
#include "core/memory/eAllocBucket.h"
#include "resource/eControllerType.h"

#include <vector>

class IZKGScenePhysics;
class IZKHavokPhysicsWorld;
class ZKEntityHandle;
class ZKHavokEntityPhysicsData;

// Interim until the entity physics data factory is built: the data objects of an entity without
// skeleton, one rigid body per body of its scene, and nothing more. The entity physics data
// factory replaces this function.
class ZKHavokControllerFactory
{
public:
    static constexpr eAllocBucket kAllocBucketRigidBody = static_cast<eAllocBucket>(38);

    using DataList = std::vector<ZKHavokEntityPhysicsData*>;

    static void createPhysicsBodyWithNoSkeleton(DataList& out, float scale, eControllerType type,
                                                ZKEntityHandle const& entity, IZKHavokPhysicsWorld& world,
                                                IZKGScenePhysics const& scene);
};
