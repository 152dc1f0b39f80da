/*
 * Sorts the bodies of an entity's scene by layer and query id, then builds physics data from the
 * result. Without a skeleton, the fluid passes run first and mark indices in a shared list; the
 * solid pass skips those and the query-marked bodies, and builds the rest, or one body paired with
 * an interactable. With a skeleton, marked bodies supply the proxy and bump shapes handed to the
 * installed maker.
 */
#include "physics/havok/ZKHavokControllerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/IZKWater.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKRigidBody.h"
#include "physkit/hkpRigidBody.h"

#include <cstring>

void ZKHavokControllerFactory::createPhysicsBodyWithNoSkeleton(DataList& out, float scale, eControllerType,
                                                               ZKEntityHandle& entity, IZKHavokPhysicsWorld& world,
                                                               IZKPhysicsShapePool* pool, IZKWater* water,
                                                               IZKGScenePhysics const& scene)
{
    unsigned int const count = scene.getRigidBodyCount();
    std::vector<bool> taken(count, false);
    processFluid(kCollisionLayerWater, taken, entity, water, scene);
    processFluid(kCollisionLayerAir, taken, entity, water, scene);
    std::vector<unsigned int> solid;
    for (unsigned int i = 0; i < count; ++i)
    {
        // The order of the tests matters: null comes first because the property check needs a
        // body, and a fluid body stops at taken, so its query mark is not registered as well.
        hkpRigidBody* const body = scene.getRigidBody(i);
        // A marked body senses through the shape pool and collides with nothing.
        if (body == nullptr || taken[i] || processRigidBodyProperty(*body, pool, entity))
        {
            continue;
        }
        solid.push_back(i);
    }
    IZKGScenePhysics::ShapeMap interactables;
    scene.getShapeList(interactables, kCollisionLayerInteractableShapes);
    // Pairing needs a pool, exactly one interactable shape and a second solid body to stand for
    // the entity. With a single solid body, skipping the interactable could leave nothing to
    // build.
    if (pool == nullptr || interactables.size() != 1 || solid.size() < 2)
    {
        for (unsigned int const i : solid)
        {
            out.push_back(new (kAllocBucketRigidBody) ZKRigidBody(*scene.getRigidBody(i), entity, world, scale));
        }
        return;
    }
    // One solid body, paired in the shape pool with the interactable one.
    unsigned int const interactable = interactables.begin()->key;
    // Two or more distinct indices guarantee one that differs from the interactable. With solid 0,
    // 1, 2 and interactable 0, body 1 is built and paired, and the return leaves 2 unbuilt.
    for (unsigned int const i : solid)
    {
        if (i != interactable)
        {
            auto* const data = new (kAllocBucketRigidBody) ZKRigidBody(*scene.getRigidBody(i), entity, world, scale);
            out.push_back(data);
            pool->registerShape(scene.getRigidBody(interactable), data->getPhysicsRigidBody(), entity);
            return;
        }
    }
}

ZKHavokEntityPhysicsData* ZKHavokControllerFactory::createPhysicsBodyWithSkeleton(
    IZKUMessageHandler& handler, IZKEntityMgr& entities, eControllerType type, ZKEntityHandle& entity,
    IZKHavokPhysicsWorld& world, IZKPhysicsShapePool* pool, IZKGScenePhysics const& scene,
    IZKGSceneAnimation* sceneAnimation)
{
    hkpRigidBody const* bump = nullptr;
    hkpRigidBody const* proxy = nullptr;
    IZKGScenePhysics::BodyList bodies;
    scene.getZKCustomShapeList(bodies, kQueryShapeProperty);
    for (hkpRigidBody* const body : bodies)
    {
        processRigidBodyProperty(*body, pool, entity, &bump, &proxy);
    }
    // Checked after the loop, so query shapes are registered even for types that get no
    // controller. If several bodies share the proxy or bump id, the last one listed is used.
    if ((type != kControllerBehavior && type != kControllerLightWeight) || spMaker == nullptr)
    {
        return nullptr;
    }
    // The arguments live only for this call, so a maker must copy what it keeps. An unmarked proxy
    // or bump arrives as a null shape with an identity transform.
    SkeletonControllerArgs const args{handler,
                                      entities,
                                      entity,
                                      world,
                                      sceneAnimation,
                                      type,
                                      proxy != nullptr ? proxy->getCollidable()->getShape() : nullptr,
                                      proxy != nullptr ? proxy->getTransform() : hkTransform::getIdentity(),
                                      bump != nullptr ? bump->getCollidable()->getShape() : nullptr,
                                      bump != nullptr ? bump->getTransform() : hkTransform::getIdentity()};
    return spMaker->createController(args);
}

void ZKHavokControllerFactory::processFluid(eZKCollisionLayer layer, std::vector<bool>& taken,
                                            ZKEntityHandle& entity, IZKWater* water,
                                            IZKGScenePhysics const& scene)
{
    IZKGScenePhysics::ShapeMap bodies;
    if (!scene.getShapeList(bodies, layer))
    {
        return;
    }
    IZKEntity const* const owner = entity.getConst();
    ZKUTransform const transform = owner != nullptr ? owner->getWorldTransform() : ZKUTransform::identity();
    for (auto const& [index, body] : bodies)
    {
        if (body == nullptr)
        {
            return;
        }
        // The index check protects the write to taken: with three scene bodies, index 3 is
        // skipped.
        if (std::strstr(body->getName(), "Surface") != nullptr || index >= taken.size())
        {
            continue;
        }
        if (water != nullptr)
        {
            water->registerWaterShape(*body, layer, transform, entity.getGUID());
        }
        // Marked even without water, so a fluid body is never built as a solid one.
        taken[index] = true;
    }
}

bool ZKHavokControllerFactory::processRigidBodyProperty(hkpRigidBody& body, IZKPhysicsShapePool* pool,
                                                        ZKEntityHandle& entity, hkpRigidBody const** bump,
                                                        hkpRigidBody const** proxy)
{
    if (!body.hasProperty(kQueryShapeProperty))
    {
        return false;
    }
    int const id = ZKHavokUtil::intProperty(body, kQueryShapeProperty);
    if (id == kBumpQueryId || id == kProxyQueryId)
    {
        // The caller without a skeleton passes no outputs, so there a body with id 675 is neither
        // stored nor registered; the result is still true, which keeps it from being built as
        // solid.
        hkpRigidBody const** const out = id == kBumpQueryId ? bump : proxy;
        if (out != nullptr)
        {
            *out = &body;
        }
    }
    else if (pool != nullptr)
    {
        pool->registerQueryShape(&body, entity, true);
    }
    return true;
}
