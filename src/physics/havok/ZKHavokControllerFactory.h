#pragma once
#include "core/memory/eAllocBucket.h"
#include "physkit/hkTransform.h"
#include "property/keys/eZKCollisionLayer.h"
#include "resource/eControllerType.h"

#include <vector>

class IZKEntityMgr;
class IZKGSceneAnimation;
class IZKGScenePhysics;
class IZKHavokPhysicsWorld;
class IZKUMessageHandler;
class IZKPhysicsShapePool;
class IZKWater;
class ZKEntityHandle;
class ZKHavokEntityPhysicsData;
class hkpRigidBody;
class hkpShape;

// Turns the physics of an entity's scene into the entity's physics data. An entity without a
// skeleton gets one rigid-body data object per scene body, except for the bodies that become water
// or air volumes (given to the water; a body named with "Surface" stays solid) and an interactable
// shape (given to the shape pool, paired with the one body then built) and the bodies marked with a
// query id: those with an id other than the bump's and the proxy's are registered as query shapes,
// which sense and never collide, and the bump and proxy marks mean nothing without a character
// controller. An entity with a
// skeleton gets one character controller whose proxy and bump shapes come from the bodies marked
// with the proxy's and the bump's query ids; its other marked bodies become query shapes. The
// controllers stand on the behaviour components, above this library: the one maker that builds them
// is installed from there. Holds no other state.
class ZKHavokControllerFactory
{
public:
    // What a skeleton entity's controller is made from. The shapes are the scene's templates: the
    // controller builds its own copies.
    struct SkeletonControllerArgs
    {
        IZKUMessageHandler& handler;
        IZKEntityMgr& entities;
        ZKEntityHandle& entity;
        IZKHavokPhysicsWorld& world;
        IZKGSceneAnimation* sceneAnimation;
        eControllerType type;
        hkpShape const* proxyShape;
        hkTransform proxyTransform;
        hkpShape const* bumpShape;
        hkTransform bumpTransform;
    };
    class ISkeletonControllerMaker
    {
    public:
        virtual ~ISkeletonControllerMaker() = default;
        // The controller of a Behavior or LightWeight entity; null when none can be made.
        virtual ZKHavokEntityPhysicsData* createController(SkeletonControllerArgs const& args) = 0;
    };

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
    // Skeleton kinds: the query shapes go to the shape pool (when there is one); Behavior and
    // LightWeight entities get their controller from the installed maker (none without a maker).
    static ZKHavokEntityPhysicsData* createPhysicsBodyWithSkeleton(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                                                   eControllerType type, ZKEntityHandle& entity,
                                                                   IZKHavokPhysicsWorld& world, IZKPhysicsShapePool* pool,
                                                                   IZKGScenePhysics const& scene,
                                                                   IZKGSceneAnimation* sceneAnimation);
    // Null uninstalls; the maker outlives every entity made while it is installed.
    static void setSkeletonControllerMaker(ISkeletonControllerMaker* maker) { spMaker = maker; }
    static ISkeletonControllerMaker* getSkeletonControllerMaker() { return spMaker; }

private:
    // The fluid bodies of the layer go to the water; marks their indices taken.
    static void processFluid(eZKCollisionLayer layer, std::vector<bool>& taken, ZKEntityHandle& entity,
                             IZKWater* water, IZKGScenePhysics const& scene);
    // True when the body carries a query id: the bump and proxy bodies are stored in the outputs
    // (when given), any other is registered as a query shape (when there is a pool).
    static bool processRigidBodyProperty(hkpRigidBody& body, IZKPhysicsShapePool* pool, ZKEntityHandle& entity,
                                         hkpRigidBody const** bump = nullptr, hkpRigidBody const** proxy = nullptr);

    static inline ISkeletonControllerMaker* spMaker = nullptr;
};
