#include "game/app/registry/QXControllerFactoryRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/controller/ZKAMessageResponderFactory.h"
#include "entity/controller/ZKCollisionResponderControllerFactory.h"
#include "logic/tasks/ZKAchievementTrackerControllerFactory.h"

QXControllerFactoryRegistrar::QXControllerFactoryRegistrar(IZKControllerFactoryManager& manager,
                                                           IZKUTimekeeper const& timekeeper,
                                                           IZKUGUIDGenerator& guidGenerator,
                                                           ZKATaskSystem& taskSystem, IZKErrorHandler& errors)
    : mManager(manager), mTimekeeper(timekeeper), mGUIDGenerator(guidGenerator), mTaskSystem(taskSystem),
      mErrors(errors)
{
    Register();
}

void QXControllerFactoryRegistrar::Register() const
{
    using namespace ZKControllerFactoryTypes;
    // The kinds named by getWaitingNames wait; the others are registered in the order of their kinds.
    auto const add = [this](eControllerFactoryTypes type, IZKControllerFactory* factory)
    { mManager.addControllerFactory(type, factory); };
    add(kMessageResponder, new (kAllocBucketGeneral) ZKAMessageResponderFactory(mGUIDGenerator, mErrors));
    add(kCollisionResponder, new (kAllocBucketGeneral)
                                 ZKCollisionResponderControllerFactory(mGUIDGenerator, mTimekeeper, mErrors));
    add(kAchievementTrackerController,
        new (kAllocBucketGeneral) ZKAchievementTrackerControllerFactory(mGUIDGenerator, mTaskSystem));
}
