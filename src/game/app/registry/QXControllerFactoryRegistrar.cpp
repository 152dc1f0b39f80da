/*
 * Registers the controller factories with a manager and can take the setting-bound ones back. The
 * constructor stores its services and then calls Register, which builds each factory from them and
 * passes it on under its kind. Optional services decide whether touch reactions, dirt and the two
 * AI kinds are registered. Because some factories work with objects that belong to a setting,
 * withdrawSettingFactories has to run before those objects go away.
 */
#include "game/app/registry/QXControllerFactoryRegistrar.h"

#include "ai/IJVRAIControllerFactoryFactory.h"
#include "ai/JVRBehaviorResponseControllerFactory.h"
#include "ai/JVRCollisionCallbackManager.h"
#include "ai/JVRCollisionControllerFactory.h"
#include "ai/JVRCollisionReactionBehaviorEventSender.h"
#include "ai/JVRCollisionReactionBlendSpaceAngleSetter.h"
#include "ai/JVRTouchReactionControllerFactory.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/controller/ZKABounceControllerFactory.h"
#include "entity/controller/ZKABouncyDanceControllerFactory.h"
#include "entity/controller/ZKAMessageResponderFactory.h"
#include "entity/controller/ZKAScaleControllerFactory.h"
#include "entity/controller/ZKAngularChangeSoundPlayerControllerFactory.h"
#include "entity/controller/ZKAntiGravityControllerFactory.h"
#include "game/tools/QXFloatingBubbleControllerFactory.h"
#include "entity/controller/ZKCollisionResponderControllerFactory.h"
#include "entity/controller/ZKPeriodicActionControllerFactory.h"
#include "entity/controller/ZKProximityActionControllerFactory.h"
#include "entity/controller/ZKProximityPropertyMapOperatorControllerFactory.h"
#include "game/entity/controller/QXActorUpdaterFactory.h"
#include "game/entity/controller/QXEntityUpdaterFactory.h"
#include "logic/tasks/ZKAchievementTrackerControllerFactory.h"
#include "resource/ZKResourcePrecacherFactory.h"

// Register reads the members, so it is called from the body, after the initializer list has set
// them all.
QXControllerFactoryRegistrar::QXControllerFactoryRegistrar(
    IZKControllerFactoryManager& manager, ZKUTimekeeper const& timekeeper,
    IZKUResourceManager const& resources, IZKUGUIDGenerator& guidGenerator, ZKATaskSystem& taskSystem,
    IZKEntityTypeCache& candidates, IZKPhysicsEntityActionFactory& physicsActions,
    IZKActionFactoryManager& actions, ZKEnabler const& enabler, IZKErrorHandler& errors,
    IJVRAIControllerFactoryFactory* ai, ZKASymptomManagerMap* symptoms, ISALReportWriter* reports,
    QXDirtControllerFactory::Services const* dirt)
    : mManager(manager), mTimekeeper(timekeeper), mResources(resources), mGUIDGenerator(guidGenerator),
      mTaskSystem(taskSystem), mCandidates(candidates), mPhysicsActions(physicsActions), mActions(actions),
      mEnabler(enabler), mErrors(errors), mpAI(ai),
      mpSymptoms(symptoms), mpReports(reports), mpDirt(dirt)
{
    Register();
}

void QXControllerFactoryRegistrar::withdrawSettingFactories(IZKControllerFactoryManager& manager)
{
    using namespace ZKControllerFactoryTypes;
    // Three of these kinds match what Register builds on setting-owned services: the bounce
    // factory takes the enabler, the two proximity factories take the candidates. A new factory
    // that takes either one has to be listed here too.
    for (eControllerFactoryTypes const type :
         {kBounceController, kAnimalProximityAction, kAnimalProximityPropertyMapOperator, kBuildEntityWithTag})
    {
        // Null goes through the same call as a registration and replaces the factory, after which
        // createController answers null for the kind.
        manager.addControllerFactory(type, nullptr);
    }
}

void QXControllerFactoryRegistrar::Register() const
{
    using namespace ZKControllerFactoryTypes;
    // The kinds named by getWaitingNames wait; the others are registered in the order of their kinds.
    auto const add = [this](eControllerFactoryTypes type, IZKControllerFactory* factory)
    { mManager.addControllerFactory(type, factory); };
    // The actor and entity updater factories are given the manager itself, which at this point
    // does not hold the kinds added further down.
    add(kActor, new (kAllocBucketGeneral) QXActorUpdaterFactory(mManager, mTimekeeper, mGUIDGenerator, mErrors));
    add(kEntity, new (kAllocBucketGeneral) QXEntityUpdaterFactory(mManager, mTimekeeper, mGUIDGenerator));
    // The symptom map is dereferenced for the factory, so it must be present. The report writer is
    // passed as a pointer because it may be null even then.
    if (mpSymptoms != nullptr)
    {
        add(kTouchReactionController, new (kAllocBucketGeneral) JVRTouchReactionControllerFactory(
                                          mTimekeeper, mGUIDGenerator, *mpSymptoms, mErrors, mpReports));
    }
    // The AI factories are made by mpAI instead of being built here. The result goes straight to
    // the manager, which then owns it.
    if (mpAI != nullptr)
    {
        add(kAIController, mpAI->createAIControllerFactory());
    }
    if (mpDirt != nullptr)
    {
        add(kDirt, new (kAllocBucketGeneral) QXDirtControllerFactory(*mpDirt));
    }
    // The three collision kinds share one factory template, and the controller class given as its
    // argument is what sets them apart.
    add(kCollisionReactionBehaviorEventSender,
        new (kAllocBucketGeneral) JVRCollisionControllerFactory<JVRCollisionReactionBehaviorEventSender>(mGUIDGenerator));
    add(kCollisionReactionBlendSpaceAngleSetter,
        new (kAllocBucketGeneral) JVRCollisionControllerFactory<JVRCollisionReactionBlendSpaceAngleSetter>(mGUIDGenerator));
    add(kCollisionCallbackManager,
        new (kAllocBucketGeneral) JVRCollisionControllerFactory<JVRCollisionCallbackManager>(mGUIDGenerator));
    add(kMessageResponder, new (kAllocBucketGeneral) ZKAMessageResponderFactory(mGUIDGenerator, mErrors));
    add(kResourcePrecacher, new (kAllocBucketGeneral) ZKResourcePrecacherFactory(mResources, mGUIDGenerator));
    add(kBounceController,
        new (kAllocBucketGeneral) ZKABounceControllerFactory(mTimekeeper, mGUIDGenerator, mEnabler));
    add(kScaleController, new (kAllocBucketGeneral) ZKAScaleControllerFactory(mGUIDGenerator));
    add(kBouncyDanceController,
        new (kAllocBucketGeneral) ZKABouncyDanceControllerFactory(mGUIDGenerator, mTimekeeper, mErrors));
    add(kCollisionResponder, new (kAllocBucketGeneral)
                                 ZKCollisionResponderControllerFactory(mGUIDGenerator, mTimekeeper, mErrors));
    // Kept in a local because the bubble factory below is built on a reference to it, so it has to
    // be created first. The manager owns it from the next line on, yet the pointer stays valid, as
    // the kind is not registered again in between. Replace the two together: a new anti-gravity
    // factory alone would delete the object the bubble factory was built with.
    auto* const antiGravity = new (kAllocBucketGeneral) ZKAntiGravityControllerFactory(mGUIDGenerator, mPhysicsActions);
    add(kAntiGravityController, antiGravity);
    add(kFloatingBubbleController,
        new (kAllocBucketGeneral) QXFloatingBubbleControllerFactory(mGUIDGenerator, mTimekeeper, *antiGravity));
    add(kAngularChangeSoundPlayer,
        new (kAllocBucketGeneral) ZKAngularChangeSoundPlayerControllerFactory(mGUIDGenerator, mErrors));
    // Tested a second time, apart from kAIController above, to keep the simple AI kind at its
    // place in the registration order.
    if (mpAI != nullptr)
    {
        add(kSimpleAIController, mpAI->createSimpleAIControllerFactory());
    }
    add(kBehaviorResponse, new (kAllocBucketGeneral) JVRBehaviorResponseControllerFactory(mGUIDGenerator));
    add(kPeriodicAction, new (kAllocBucketGeneral) ZKPeriodicActionControllerFactory(
                             mTimekeeper, mGUIDGenerator, mActions, mErrors));
    // Works with the candidates, as does the next factory, which is why withdrawSettingFactories
    // names both kinds.
    add(kAnimalProximityAction, new (kAllocBucketGeneral) ZKProximityActionControllerFactory(
                                    mGUIDGenerator, mActions, mCandidates, mTimekeeper, mErrors));
    add(kAnimalProximityPropertyMapOperator,
        new (kAllocBucketGeneral)
            ZKProximityPropertyMapOperatorControllerFactory(mGUIDGenerator, mCandidates, mErrors));
    add(kAchievementTrackerController,
        new (kAllocBucketGeneral) ZKAchievementTrackerControllerFactory(mGUIDGenerator, mTaskSystem));
}
