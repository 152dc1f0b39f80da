#pragma once
#include "core/memory/eAllocBucket.h"
#include "property/keys/eZKCollisionLayer.h"
#include "resource/eControllerType.h"

#include <vector>

class IZKGScenePhysics;
class IZKHavokPhysicsWorld;
class IZKPhysicsShapePool;
class IZKWater;
class ZKEntityHandle;
class ZKHavokEntityPhysicsData;
class hkpRigidBody;

// Turns the physics of an entity's scene into the entity's physics data. An entity without a
// skeleton gets one rigid-body data object per scene body, except for the bodies that become water
// or air volumes (given to the water; a body named with "Surface" stays solid) and an interactable
// shape (given to the shape pool, paired with the one body then built). Bodies marked with a query
// id other than the bump's and the proxy's are also registered as query shapes. Holds no state.
class ZKHavokControllerFactory
{
public:
    static constexpr eAllocBucket kAllocBucketRigidBody = static_cast<eAllocBucket>(38);
    // Query ids of the character controllers' bump and proxy bodies; any other is a query shape.
    static constexpr int kBumpQueryId = 675;
    static constexpr int kProxyQueryId = 677;

    using DataList = std::vector<ZKHavokEntityPhysicsData*>;

    // Without water the fluid bodies are left out; without a shape pool no query shape is
    // registered and an interactable body is built as an ordinary one.
    static void createPhysicsBodyWithNoSkeleton(DataList& out, float scale, eControllerType type,
                                                ZKEntityHandle& entity, IZKHavokPhysicsWorld& world,
                                                IZKPhysicsShapePool* pool, IZKWater* water,
                                                IZKGScenePhysics const& scene);
    // Skeleton kinds: only the query shapes, which go to the shape pool.
    static void registerQueryShapes(ZKEntityHandle& entity, IZKPhysicsShapePool& pool, IZKGScenePhysics const& scene);

private:
    // The fluid bodies of the layer go to the water; marks their indices taken.
    static void processFluid(eZKCollisionLayer layer, std::vector<bool>& taken, ZKEntityHandle& entity,
                             IZKWater* water, IZKGScenePhysics const& scene);
    // True when the body carries a query id: registered as a query shape unless it is a bump or proxy.
    static bool processRigidBodyProperty(hkpRigidBody& body, IZKPhysicsShapePool& pool, ZKEntityHandle& entity);
};
