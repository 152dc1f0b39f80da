/*
 * Fills the controller factory manager with one factory per world-object kind and later clears
 * those tied to a setting. Registration and withdrawal go through the same call, with a null
 * factory standing for a kind that cannot be made. The smart ball and treasure factories keep
 * references to the services they are given, so those must outlive them.
 */
#include "game/entity/world/QXWorldObjectControllerFactoryRegistrar.h"

#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactoryManager.h"
#include "game/entity/world/QXGoalControllerFactory.h"
#include "game/entity/world/QXHarpControllerFactory.h"
#include "game/entity/world/QXHeightSpecificMouseoverControllerFactory.h"
#include "game/entity/world/QXRandomObjectSpawningControllerFactory.h"
#include "game/entity/world/QXSceneNodeSpawnerControllerFactory.h"
#include "game/entity/world/QXSmartBallControllerFactory.h"
#include "game/entity/world/QXTreasureControllerFactory.h"

void QXWorldObjectControllerFactoryRegistrar::registerFactories(Services const& services)
{
    using namespace ZKControllerFactoryTypes;
    // Static so that it outlives this call; the scene node and random object spawner factories are
    // handed the same generator.
    static ZKURandom const sRandom;
    auto const add = [&services](eControllerFactoryTypes type, IZKControllerFactory* factory)
    { services.manager.addControllerFactory(type, factory); };
    // The factory takes the ray cast by reference, so it can only be built when there is one.
    // Otherwise null is registered, which also replaces the factory of an earlier call.
    add(kSmartBallController, services.rayCast == nullptr
                                  ? nullptr
                                  : new (kAllocBucketGeneral) QXSmartBallControllerFactory(
                                        services.guids, services.timekeeper, services.candidates, *services.rayCast));
    add(kTreasureController,
        new (kAllocBucketGeneral) QXTreasureControllerFactory(services.guids, services.timekeeper, services.errors));
    add(kSceneNodeSpawner, new (kAllocBucketGeneral) QXSceneNodeSpawnerControllerFactory(
                               services.guids, sRandom, services.timekeeper, services.entities, services.errors));
    add(kGoalController,
        new (kAllocBucketGeneral) QXGoalControllerFactory(services.guids, services.timekeeper, services.errors));
    add(kRandomObjectSpawner, new (kAllocBucketGeneral) QXRandomObjectSpawningControllerFactory(
                                  services.guids, sRandom, services.timekeeper, services.settings, services.errors));
    add(kHeightSpecificMouseoverController, new (kAllocBucketGeneral) QXHeightSpecificMouseoverControllerFactory(
                                               services.guids, services.picks, services.errors));
    // As with the ray cast, the motions are dereferenced only after the null check; the picks are
    // passed on even when the span is empty.
    add(kHarpController, services.motions == nullptr
                             ? nullptr
                             : new (kAllocBucketGeneral)
                                   QXHarpControllerFactory(services.guids, services.picks, *services.motions));
}

void QXWorldObjectControllerFactoryRegistrar::withdrawSettingFactories(IZKControllerFactoryManager& manager)
{
    using namespace ZKControllerFactoryTypes;
    // Treasure, goal, mouse-over and harp factories stay registered. A factory kind that comes to
    // depend on the setting's own entities must be added to this list.
    for (eControllerFactoryTypes const type : {kSmartBallController, kSceneNodeSpawner, kRandomObjectSpawner})
    {
        manager.addControllerFactory(type, nullptr);
    }
}
