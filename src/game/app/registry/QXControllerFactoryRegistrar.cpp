#include "game/app/registry/QXControllerFactoryRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactoryManager.h"
#include "logic/tasks/ZKAchievementTrackerControllerFactory.h"

QXControllerFactoryRegistrar::QXControllerFactoryRegistrar(IZKControllerFactoryManager& manager,
                                                           IZKUGUIDGenerator& guidGenerator,
                                                           ZKATaskSystem& taskSystem)
    : mManager(manager), mGUIDGenerator(guidGenerator), mTaskSystem(taskSystem)
{
    Register();
}

void QXControllerFactoryRegistrar::Register() const
{
    // Every kind before it waits (see getWaitingNames), and so does WaterWakeEffectController after it.
    mManager.addControllerFactory(ZKControllerFactoryTypes::kAchievementTrackerController,
                                  new (kAllocBucketGeneral)
                                      ZKAchievementTrackerControllerFactory(mGUIDGenerator, mTaskSystem));
}
