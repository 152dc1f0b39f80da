/*
 * Builds, runs and takes down one place of the game. The constructor makes the managers in
 * dependency order and leaves parts null when an optional service is missing. After it,
 * setupPhase1() activates the backdrop, setupPhase2() makes the entities and completeSettingLoad()
 * announces the place and switches its enabler on. While the place stands, update() runs its parts
 * in a fixed order. At the end prepareForDelete() saves the entities and frees the parts in
 * phases, users before what they use, and the destructor withdraws the controller factories.
 */
#include "game/setting/QXSetting.h"

#include "ai/JVRAIControllerFactoryFactory.h"
#include "ai/JVREmotionControllerFactory.h"
#include "ai/JVRWorldTouchListener.h"
#include "ai/JVRPerceptionControllerFactory.h"
#include "input/ZKInteractableEntityFinderOperator.h"
#include "input/ZKInteractionModeType.h"
#include "ai/JVREnvironmentalAnalysisControllerFactory.h"
#include "ai/JVREnvironmentalResponseControllerFactory.h"
#include "ai/JVRHeadlookControllerFactory.h"
#include "ai/JVRMovementControllerFactory.h"

#include "ai/JVRPerformanceControllerFactory.h"
#include "ai/JVRPerformancePointManager.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKADirectedMessageMapper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUpdateableComposite.h"
#include "core/platform/ISALReportWriter.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityGroup.h"
#include "entity/IZKEntityOperator.h"
#include "entity/ZKInstanceCap.h"
#include "entity/ZKEntityWithPropertyOperator.h"
#include "entity/ZKIsAnimalOperator.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "entity/attachment/ZKAttachmentFactoryFactory.h"
#include "game/animal/QXAttachmentSetManager.h"
#include "game/animal/QXEntityInstanceDataCopier.h"
#include "game/animal/QXEntityMeshModifierHelpersLoader.h"
#include "game/app/registry/QXControllerFactoryRegistrar.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKBackdrop.h"
#include "game/camera/QXBackdropMgr.h"
#include "game/camera/QXBackdropTeleporterLoader.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/effect/QXEffectControllerFactoryRegistrar.h"
#include "game/entity/world/QXWorldObjectControllerFactoryRegistrar.h"
#include "game/entity/QXEntitiesInWaterManager.h"
#include "game/entity/QXEntityFactory.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/QXEntitySpawner.h"
#include "game/entity/QXHavokFactory.h"
#include "animation/behaviour/ZKHavokBehavioralAttachmentManager.h"
#include "game/entity/QXBuildEscapeHandler.h"
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXBuildEntityWithTagControllerFactory.h"
#include "game/entity/QXBuildItemMessageResponseControllerFactory.h"
#include "game/entity/QXBuildSlotRegistry.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXInstanceCappedEntityManager.h"
#include "game/entity/QXInteractionController.h"
#include "game/entity/QXEntityTrackerAccepter.h"
#include "game/entity/QXPhysicsMessageHandler.h"
#include "game/entity/QXToolPlaneObjectPusher.h"
#include "game/entity/QXNavRepRemover.h"
#include "game/setting/QXSettingBehaviorPropertyAdder.h"
#include "game/setting/QXSettingPlayModes.h"
#include "game/setting/QXWaterOcclusionMaterialCallback.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "game/setting/economy/QXUnlockDataHelper.h"
#include "game/tools/QXInputInitializer.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/havok/ZKHavokCollisionManager.h"
#include "physics/havok/ZKHavokEntityActionFactory.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokRayPickedBodyInfoCache.h"
#include "physics/havok/ZKHavokWorldRayCast.h"
#include "physics/havok/ZKPhysicsShapePool.h"
#include "entity/particle/ZKParticleEventTriggerer.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleRendererFactory.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "physics/havok/ZKWater.h"
#include "physics/havok/ZKWaterMeshExtractor.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKControllerFactoryTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <optional>
#include <string>
#include <vector>

// Clears "AnimalNewlyAddedToExhibit" on entities that carry it; others are not touched.
class QXSetting::NewlyAddedClearer final : public IZKEntityOperator
{
public:
    bool operateOnEnt(IZKEntity& entity) override
    {
        // Tests whether the property is present, not its value: an entity already holding false is
        // simply written with false again.
        if (entity.getPropertyPointerConst<bool>(kAnimalNewlyAddedToExhibitToken) != nullptr)
        {
            entity.setProperty(kAnimalNewlyAddedToExhibitToken, false, kAllocBucketGeneral);
        }
        return true;
    }
};

// Later parts take references or raw pointers to earlier ones, so the order of the blocks matters.
// A block moved up would pass on, or dereference, the null pointer of a part not yet made, and
// get() gives no warning of that.
QXSetting::QXSetting(Services const& services, IQXSettingFactory::Creation const& creation)
    : mServices(services), mBus(services.bus),
      mCurrentData(creation.settings, creation.instances, services.resources),
      mAnimalCache(services.bus, new (kAllocBucketGeneral) ZKIsAnimalOperator(), 5),
      mInstanceID(creation.instanceID), mUpdateables(creation.updateables)
{
    mControllers = std::make_unique<QXControllerManager>(mBus, services.controllerFactories, services.clock);
    // Without a build evaluator there is no slot registry, and then neither the tag controller
    // factory further down nor the report in reportBuildSlots().
    if (services.buildEvaluator != nullptr)
    {
        mBuildSlots = std::make_unique<QXBuildSlotRegistry>(mBus, *services.buildEvaluator);
    }
    // Without a renderer the calculator stays null, which also leaves out the emotion controller
    // factory below.
    if (services.renderer != nullptr)
    {
        mScreen = std::make_unique<ZKWorldToScreenCalculator>(*services.renderer);
    }
    QXEntityFactory::Services optional;
    if (services.physicsWorld != nullptr)
    {
        mWater = std::make_unique<ZKWater>(*services.physicsWorld->getWorld(), mBus, services.errors,
                                           ZKWaterMeshExtractor::Instances(), true);
        // The water starts with an empty mesh list. This hands it the meshes extracted so far, and
        // createEntities() calls the same method again for those that come with its entities.
        takeWaterMeshes();
        // Wakes made from now on lie on this setting's water.
        ZKRParticleRendererFactory::setWaterSurface(mWater.get());
        ZKRParticleEmitterFactory::setWaterSurface(mWater.get());
        mShapePool = std::make_unique<ZKPhysicsShapePool>(*services.physicsWorld, creation.settings, mBus,
                                                          services.clock);
    }
    // All three services are dereferenced below, so a single missing one leaves the triggerer out.
    if (services.particles != nullptr && services.surfaces != nullptr && services.attachments != nullptr)
    {
        mParticleTriggerer = std::make_unique<ZKParticleEventTriggerer>(
            mBus, *services.particles, creation.settings, services.resources, *services.surfaces,
            *services.attachments);
    }
    if (services.physicsWorld != nullptr)
    {
        // Made before the Havok factory, which is given a raw pointer to it. Neither knows the
        // entity manager yet; both receive it through init() further down.
        mBehaviorAttachments = std::make_unique<ZKHavokBehavioralAttachmentManager>(*services.physicsWorld, mBus);
        // With the animation kit, it also makes the entities' behaviour components.
        mHavok = std::make_unique<QXHavokFactory>(mBus, services.resources, *services.physicsWorld,
                                                  mBehaviorAttachments.get(), services.behaviorKit, services.errors);
    }
    optional.attachments = services.attachments;
    if (services.meshModifiers != nullptr)
    {
        mMeshModifierHelpers = std::make_unique<QXEntityMeshModifierHelpersLoader>(
            services.resources, *services.meshModifiers, mBus, services.gameTime);
        optional.meshModifierHelpers = mMeshModifierHelpers.get();
    }
    // get() on a part that was not made gives null, so without a physics world the entity factory
    // receives null for havok, shapePool and water alike.
    optional.havok = mHavok.get();
    optional.shapePool = mShapePool.get();
    optional.water = mWater.get();
    optional.navigation = services.navigation;
    optional.physics = services.physics;
    optional.physicsWorld = services.physicsWorld;
    optional.variableTables = services.variableTables;
    optional.animalRecords = services.animalRecords;
    mFactory = std::make_unique<QXEntityFactory>(mBus, *mControllers, services.guids, services.resources,
                                                 services.maps, services.keyTypes, services.scenes,
                                                 services.errors, optional);
    // Added before the entity manager exists, so no entity of this setting can be made through the
    // manager without it.
    mFactory->addPropertyMapManipulator(new (kAllocBucketGeneral) QXSettingBehaviorPropertyAdder(
        services.resources, creation.behaviorKey, services.errors));
    QXEntityMgr::Services entityServices;
    entityServices.instanceData = &creation.instances;
    mInstanceDataCopier = std::make_unique<QXEntityInstanceDataCopier>(services.resources, services.keyTypes);
    entityServices.instanceDataCopier = mInstanceDataCopier.get();
    createAttachmentSets();
    entityServices.attachmentSets = mAttachmentSets.get();
    entityServices.water = mWater.get();
    if (services.navigation != nullptr)
    {
        mNavRepRemover = std::make_unique<QXNavRepRemover>(*services.navigation);
        entityServices.navRepRemover = mNavRepRemover.get();
    }
    mEntities = std::make_unique<QXEntityMgr>(mBus, *mFactory, entityServices, mInstanceID, services.clock);
    // Closes a circle: the entity manager is built on the entity factory, that factory is given
    // the Havok factory, and the Havok factory needs the entity manager. Testing mHavok is enough
    // for both calls, since mBehaviorAttachments is made under the same condition.
    if (mHavok)
    {
        mBehaviorAttachments->init(mEntities.get());
        mHavok->init(mEntities.get());
    }
    if (services.physicsWorld != nullptr)
    {
        hkpWorld& world = *services.physicsWorld->getWorld();
        // Both ray casts work on the same world and entities, but only the cursor's is given the
        // cache of picked bodies. It must therefore be made after the cache and freed before it.
        mPickedBodies = std::make_unique<ZKHavokRayPickedBodyInfoCache>();
        mRayCast = std::make_unique<ZKHavokWorldRayCast>(world, *mEntities);
        mCursorRayCast = std::make_unique<ZKHavokWorldRayCast>(world, *mEntities, mPickedBodies.get());
    }
    // The game's controller factories now make this place's controllers, with its animals, its
    // entity actions (which act only with a physics world) and its enabler.
    mPhysicsActions = std::make_unique<ZKHavokEntityActionFactory>(
        services.physicsWorld != nullptr ? services.physicsWorld->getWorld() : nullptr);
    // Makes mPerformance as well as mPerception, so it must run before either pointer is copied
    // into the staged rows. It also passes on mBehaviorAttachments, which is made above.
    createPerception(creation);
    JVRAIControllerFactory::StagedRows staged;
    staged.perception = mPerception.get();
    // Parts whose services are missing stay null here, and the staged pointers copied after this
    // call are null with them.
    createMovement();
    staged.movement = mMovement.get();
    staged.headlook = mHeadlook.get();
    staged.environmentalResponse = mEnvironmentalResponse.get();
    staged.environmentalAnalysis = mEnvironmentalAnalysis.get();

    staged.performance = mPerformance.get();
    staged.attentionEventReactions = services.attentionEventReactions;
    if (mScreen != nullptr)
    {
        mEmotion = std::make_unique<JVREmotionControllerFactory>(services.guids, *mScreen, mCurrentData);
        staged.emotion = mEmotion.get();
    }
    JVRAIControllerFactory::InnerState const inner{
        services.gameTime, services.entityGroups,
        services.economy != nullptr ? &services.economy->getUnlockManager() : nullptr, mScreen.get(), &mCurrentData};
    // Without behaviour state machines this is null, and the registrar below is given that null.
    // The object lives only to the end of the constructor, as do the staged rows and the inner
    // state it is made from.
    std::unique_ptr<JVRAIControllerFactoryFactory> const ai =
        services.behaviorStateMachines == nullptr
            ? nullptr
            : std::make_unique<JVRAIControllerFactoryFactory>(*services.behaviorStateMachines, services.guids,
                                                              services.errors, services.reports, staged, &inner);
    // Constructing this temporary does the registration; the object itself is gone at the end of
    // the statement. It is given members of this setting, such as mAnimalCache and mEnabler, so
    // the destructor has to withdraw the setting's factories again.
    QXControllerFactoryRegistrar(services.controllerFactories, services.gameTime, services.resources,
                                 services.guids, services.tasks, mAnimalCache, *mPhysicsActions,
                                 services.actions, mEnabler, services.errors, ai.get(), creation.symptoms,
                                 services.reports, services.dirt);
    QXEffectControllerFactoryRegistrar::Services effects{services.controllerFactories, services.gameTime,
                                                         services.resources, services.guids, services.errors};
    // Null without a physics world, as is the world's ray cast below.
    effects.rayCast = mRayCast.get();
    effects.physicsWorld = services.physicsWorld;
    effects.surfaces = services.surfaces;
    effects.attachments = services.attachments;
    QXEffectControllerFactoryRegistrar::registerFactories(effects);
    QXWorldObjectControllerFactoryRegistrar::Services world{services.controllerFactories, services.gameTime,
                                                            services.guids, services.errors, mAnimalCache,
                                                            *mEntities, creation.settings};
    world.rayCast = mRayCast.get();
    if (services.input != nullptr)
    {
        world.picks = services.input->getRayPickOutputs();
        world.motions = &services.input->getCursorMotionInfos();
    }
    QXWorldObjectControllerFactoryRegistrar::registerFactories(world);
    if (services.physicsWorld != nullptr)
    {
        mCollisions = std::make_unique<ZKHavokCollisionManager>(mBus, *mEntities, *services.physicsWorld,
                                                                creation.collisionLayers, services.errors);
    }
    mDirectedMessages = std::make_unique<ZKADirectedMessageMapper>(mBus, *mEntities, services.messages);
    mBackdrops = std::make_unique<QXBackdropMgr>(mBus, *mEntities, services.resources, mShapePool.get(),
                                                 services.backdrops, creation.sharedData);
    mCapped = std::make_unique<QXInstanceCappedEntityManager>(mBus, creation.settings, services.gameTime);
    mTeleporter = std::make_unique<ZKEntityTeleporter>(mBus, *mEntities, services.resources);
    // A function-local static is made once and shared by all settings. The tag controller factory
    // and the spawner both receive it, and it outlives every setting that passes it on.
    static ZKURandom const sRandom;
    // This factory uses only services from outside the setting, so it is added without a
    // condition, unlike the tag factory that follows.
    services.controllerFactories.addControllerFactory(
        ZKControllerFactoryTypes::kBuildItemMessageResponse,
        new (kAllocBucketGeneral) QXBuildItemMessageResponseControllerFactory(services.guids, services.gameTime,
                                                                              services.errors));
    // A kind whose factory works with the setting's own slot registry, withdrawn with it.
    if (mBuildSlots)
    {
        services.controllerFactories.addControllerFactory(
            ZKControllerFactoryTypes::kBuildEntityWithTag,
            new (kAllocBucketGeneral) QXBuildEntityWithTagControllerFactory(services.guids, *mBuildSlots, sRandom,
                                                                            services.gameTime, services.errors));
    }
    // The spawner is given the entity manager, the instance caps and the teleporter, so it is made
    // after all three and freed before them.
    mSpawner = std::make_unique<QXEntitySpawner>(
        mBus, QXEntitySpawner::Services{*mEntities, *mCapped, *mTeleporter, services.resources, sRandom,
                                        services.errors, services.reports});
    mInWater = std::make_unique<QXEntitiesInWaterManager>(mBus, *mEntities);
    mPhysicsMessages = std::make_unique<QXPhysicsMessageHandler>(mBus);
    createToolPlanePusher();
    // Built entities the player can interact with in the general mode are announced as touches.
    mInteractable = std::make_unique<ZKInteractableEntityFinderOperator>(ZKInteractionModeType::GeneralMode);
    mWorldTouch = std::make_unique<JVRWorldTouchListener>(mBus, creation.settings, services.gameTime, services.errors,
                                                          mInteractable.get());
    if (services.economy != nullptr)
    {
        mUnlockData = std::make_unique<QXUnlockDataHelper>(services.economy->getUnlockManager(),
                                                           services.economy->getNewManager(), services.tasks);
    }
    // Both services are dereferenced here. Without either one mOcclusion stays null, and
    // setupWaterOcclusion() then returns at once.
    if (services.uniqueIDs != nullptr && services.materialCallbacks != nullptr)
    {
        mOcclusion = std::make_unique<QXWaterOcclusionMaterialCallback>(*services.uniqueIDs,
                                                                        *services.materialCallbacks);
    }
}

// Goes as far as the services allow. Without attachments mAttachmentSets stays null; without
// particles the manager exists but gets no factories; without the full set of sound services only
// the sound emitter factory is left out.
void QXSetting::createAttachmentSets()
{
    if (mServices.attachments == nullptr)
    {
        return;
    }
    mAttachmentSets = std::make_unique<QXAttachmentSetManager>(*mServices.attachments);
    if (mServices.particles == nullptr)
    {
        return;
    }
    // The three sound services count only together: with one of them missing the optional stays
    // empty, and the factory helper is given a null pointer instead.
    std::optional<ZKAttachmentFactoryFactory::Sounds> sounds;
    if (mServices.sound != nullptr && mServices.soundEmitters != nullptr && mServices.soundEmitterFactory != nullptr)
    {
        sounds.emplace(ZKAttachmentFactoryFactory::Sounds{*mServices.sound, *mServices.soundEmitters,
                                                         *mServices.soundEmitterFactory, mServices.guids});
    }
    ZKAttachmentFactoryFactory const factories(mBus, mServices.messages, *mServices.attachments,
                                               sounds ? &*sounds : nullptr, mServices.resources,
                                               *mServices.particles);
    if (sounds)
    {
        mAttachmentSets->addAttachmentFactory(kAttachmentTypeSoundEmitter,
                                              factories.createSoundEmitterAttachmentFactory());
    }
    mAttachmentSets->addAttachmentFactory(kAttachmentTypeParticleSystem,
                                          factories.createParticleAttachmentFactory());
    mAttachmentSets->addAttachmentFactory(kAttachmentTypeExistenceStateChangeResponse,
                                          factories.createExistenceStateChangeResponseAttachmentFactory());
}

// The animals' perception stands on the navigation graph and the AI's state machines.
void QXSetting::createPerception(IQXSettingFactory::Creation const& creation)
{
    IZKInteractionManager& interactions = mServices.interactions;
    // These three need no navigation or state machines, so they are made even when the test below
    // leaves perception out.
    mInteractionController = std::make_unique<QXInteractionController>(mBus, interactions);
    mPerformancePoints = std::make_unique<JVRPerformancePointManager>(mBus, interactions);
    mPerformance = std::make_unique<JVRPerformanceControllerFactory>(
        mServices.guids, JVRPerformanceController::Services{interactions, mServices.gameTime, mServices.reports});
    if (mServices.navigation == nullptr || mServices.behaviorStateMachines == nullptr)
    {
        return;
    }
    // The performance points are dereferenced here, so they must already be made, and
    // deleteEntityServices() frees mPerception before them.
    JVRPerceptionControllerFactory::Services const perception{
        mServices.gameTime, creation.settings,   mServices.resources, interactions,   *mServices.navigation,
        mServices.guids,    *mPerformancePoints, mServices.errors,    mServices.reports,
        mBehaviorAttachments.get()};
    mPerception = std::make_unique<JVRPerceptionControllerFactory>(mBus, perception);
}

// Movement stands on the navigation graph, the terrain watch on the physics world; head-look on
// neither.
void QXSetting::createMovement()
{
    mHeadlook = std::make_unique<JVRHeadlookControllerFactory>(mServices.gameTime, mServices.guids, mServices.errors,
                                                               mServices.reports);
    if (mServices.navigation != nullptr)
    {
        mMovement = std::make_unique<JVRMovementControllerFactory>(mServices.gameTime, *mServices.navigation,
                                                                   mServices.guids, mServices.errors, mServices.reports);
    }
    if (mServices.physicsWorld != nullptr)
    {
        mEnvironmentalResponse = std::make_unique<JVREnvironmentalResponseControllerFactory>(mServices.reports);
        // Dereferences mEntities, so createMovement() may be called only once the entity manager
        // exists.
        mEnvironmentalAnalysis = std::make_unique<JVREnvironmentalAnalysisControllerFactory>(
            mServices.gameTime, *mServices.physicsWorld->getWorld(), *mEntities);
    }
}

// Objects a player carries stay where the player holds them.
void QXSetting::createToolPlanePusher()
{
    if (mServices.physicsWorld == nullptr || mServices.cameras == nullptr)
    {
        return;
    }
    QXEntityTrackerAccepter::Trackers carried;
    // The input service is tested in the loop condition, so without input the list stays empty and
    // the pusher is still made.
    for (int player = 0; mServices.input != nullptr && player < mServices.input->getNumPlayers(); ++player)
    {
        carried.push_back(&mServices.input->getEntityTracker(player));
    }
    mToolPlanePusher = std::make_unique<QXToolPlaneObjectPusher>(
        ZKURefCountedPtr<IZKEntityOperator>(new (kAllocBucketGeneral) QXEntityTrackerAccepter(carried, false)),
        std::make_unique<ZKHavokEntityInSphereCollector>(*mServices.physicsWorld->getWorld(), *mEntities),
        *mServices.cameras, mServices.gameTime);
}

// The factory manager comes from outside, and factories left in it would go on referring to this
// setting. A destructor's body runs before its members are destroyed, so members held by value,
// such as mAnimalCache, still stand during the withdrawals.
QXSetting::~QXSetting()
{
    QXControllerFactoryRegistrar::withdrawSettingFactories(mServices.controllerFactories);
    QXEffectControllerFactoryRegistrar::withdrawSettingFactories(mServices.controllerFactories);
    QXWorldObjectControllerFactoryRegistrar::withdrawSettingFactories(mServices.controllerFactories);
}

// Runs one step in a fixed order: shape pool, controllers, behaviour attachments, entities,
// navigation, then the rest. mControllers and mEntities are used without a null test, so this must
// not be called once the last deletion phase has freed them.
void QXSetting::update()
{
    if (mShapePool)
    {
        mShapePool->update();
    }
    mControllers->update();
    if (mBehaviorAttachments)
    {
        mBehaviorAttachments->update();
    }
    mEntities->update();
    if (mServices.navigation != nullptr)
    {
        mServices.navigation->update(mShapePool.get());
    }
    if (mToolPlanePusher)
    {
        mToolPlanePusher->update();
    }
    if (mPickedBodies)
    {
        // Emptied after the controllers and entities have run, so bodies picked by the cursor's
        // ray cast in this step are not still cached in the next one.
        mPickedBodies->emptyCache();
    }
    mUpdateables.update();
    if (mInteractionController)
    {
        mInteractionController->update();
    }
}

// With all set, loops until the whole place is gone. Otherwise it does one step per call, and the
// caller repeats until it returns true: at least four calls, one for each phase, and more when
// phase 1 or 2 needs several slices. Once mDeleted is set, further calls return true without doing
// anything.
bool QXSetting::prepareForDelete(bool all)
{
    while (!mDeleted)
    {
        bool const advanced = runDeletionPhase();
        // A step that has not moved on can only be in phase 1 or 2, where the phase is not 0, so
        // without all the loop stops after a single step.
        if (!all && (advanced || mDeletionPhase != 0))
        {
            break;
        }
    }
    return mDeleted;
}

// One phase, or one slice of phase 1 or 2; true when the phase moved on.
bool QXSetting::runDeletionPhase()
{
    switch (mDeletionPhase)
    {
    case 0:
        deleteServices();
        mDeletionPhase = 1;
        return true;
    case 1:
        // False means controllers are left: the phase stays at 1 and the next call carries on. The
        // entities are not touched until this has finished.
        if (!mControllers->deleteAllControllers(false))
        {
            return false;
        }
        mDeletionPhase = 2;
        return true;
    case 2:
        if (!mEntities->deleteAllEntities(false))
        {
            return false;
        }
        mDeletionPhase = 3;
        return true;
    default:
        deleteEntityServices();
        mDeleted = true;
        // Going back to 0 cannot start the phases again, because mDeleted keeps prepareForDelete()
        // out of its loop.
        mDeletionPhase = 0;
        return true;
    }
}

// Phase 0: every service that works on the entities goes while they still stand, and the entities
// are saved into the instance data.
void QXSetting::deleteServices()
{
    if (mServices.navigation != nullptr)
    {
        mServices.navigation->purgeNavRep();
    }
    // The listener was given a raw pointer to mInteractable, so it goes first.
    mWorldTouch.reset();
    mInteractable.reset();
    mBuildSlots.reset();
    // The next place loads descriptions of its own.
    if (mServices.buildEvaluator != nullptr)
    {
        mServices.buildEvaluator->getSlotMatcher().invalidateCache();
    }
    mOcclusion.reset();
    mUnlockData.reset();
    mInWater.reset();
    mToolPlanePusher.reset();
    mPhysicsMessages.reset();
    mSpawner.reset();
    // This must stay in phase 0, since phase 1 deletes the controllers and phase 2 the entities
    // that are being saved.
    mEntities->saveEntitiesToInstanceData();
    mPlayModes.reset();
    // The backdrop manager was given the entity manager and the shape pool; both still stand here,
    // so it can unload before it is freed.
    mBackdrops->unloadAllBackdrops();
    mBackdrops.reset();
    // Comes after the spawner, which was given a reference to it.
    mCapped.reset();
    mDirectedMessages.reset();
    mCollisions.reset();
}

// Phase 3: the entities are gone; what made and held them follows.
void QXSetting::deleteEntityServices()
{
    if (mServices.navigation != nullptr)
    {
        // completeSettingLoad() handed this setting to the navigation manager, a service from
        // outside, so the pointer is cleared before the parts behind it disappear.
        mServices.navigation->setCurrentSetting(nullptr);
    }
    // Goes before the attachment sets, the data copier, the entity factory and the water, all of
    // which it was given by pointer or reference.
    mEntities.reset();
    mAttachmentSets.reset();
    mInstanceDataCopier.reset();
    // Goes before mPickedBodies, to which it was given a raw pointer.
    mCursorRayCast.reset();
    mRayCast.reset();
    mPickedBodies.reset();
    // The factory was given raw pointers to the mesh modifier helpers, the shape pool, the water
    // and the Havok factory, so all of those are freed after it.
    mFactory.reset();
    mMeshModifierHelpers.reset();
    mParticleTriggerer.reset();
    mShapePool.reset();
    if (mWater)
    {
        // Systems still playing may lie on the water: they go before it does.
        if (mServices.particles != nullptr)
        {
            mServices.particles->clear();
        }
        // The constructor passed the water to both factories through static setters, so the
        // pointers would outlast it. They are cleared only when this setting made water, because
        // only then did it set them.
        ZKRParticleRendererFactory::setWaterSurface(nullptr);
        ZKRParticleEmitterFactory::setWaterSurface(nullptr);
    }
    mWater.reset();
    mHavok.reset();
    // The behaviour components that attached through it went with the entities.
    mBehaviorAttachments.reset();
    // The escape handler was given a reference to the teleporter, which is freed next.
    mEscape.reset();
    mTeleporter.reset();
    mControllers.reset();
    // Perception was given the performance points and the emotion factory the screen calculator,
    // so each of the two goes before what it uses.
    mPerception.reset();
    mPerformance.reset();
    mEmotion.reset();
    mScreen.reset();
    mPerformancePoints.reset();
    // Every interaction of the place goes with it.
    mInteractionController.reset();
}

// Keeps the map for setupPhase2() and takes the setting's identifier from it, under which the
// backdrop and later the entities are made. With a null map nothing is kept, and setupPhase2()
// does nothing either.
void QXSetting::setupPhase1(ZKURefCountedConstPtr<IZKPropertyMap> settingMap)
{
    if (!settingMap)
    {
        return;
    }
    mSettingMap = settingMap;
    mSettingID = settingMap->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier);
    createBackdrop(*settingMap);
}

void QXSetting::createBackdrop(IZKPropertyMap const& map)
{
    ZKUnicodeStringToken const name = map.getUnicodeStringToken(kBackdropToken, ZKUnicodeStringToken());
    if (name.getStr().empty())
    {
        // A place without scenery, such as the start-up setting.
        return;
    }
    // All three calls use the setting's own identifier as the key. The description is added first,
    // so that it is there when the backdrop is activated under that key and then made the main
    // one.
    mBackdrops->addBackdropDescription(mSettingID, name);
    mBackdrops->activateBackdrop(mSettingID);
    mBackdrops->setMainBackdrop(mSettingID);
}

// Needs the map kept by setupPhase1(). The teleporter is filled before the entities are made,
// because createEntities() ends by letting the spawner, which works with that teleporter, move the
// new ones.
void QXSetting::setupPhase2()
{
    if (!mSettingMap)
    {
        return;
    }
    IZKPropertyMap const& map = *mSettingMap;
    mPlayModes = std::make_unique<QXSettingPlayModes>(map, mBus);
    QXBackdropTeleporterLoader::initializeTeleporterFromPropertyMap(*mEntities, *mTeleporter, map, mServices.errors);
    if (ZKURefCountedPtr<IZKPropertyVector> const entities = map.getPropertyVector(kEntitiesToken, nullptr))
    {
        createEntities(*entities);
    }
    performStartupOperation(map);
    mEscape = std::make_unique<QXBuildEscapeHandler>(*mTeleporter, mBus, *mEntities, kEscapeCapacity, mServices.errors);
    setupWaterOcclusion(map);
    setupInstanceCaps();
}

// The place's entities are drawn in the view group of its identifier, the main backdrop's name.
unsigned int QXSetting::createEntities(IZKPropertyVector const& creations)
{
    // The flag belongs to the factory rather than to a single creation, so it is set before the
    // loop and also holds for entities made later.
    mFactory->setCreatingInNursery(mCurrentData.isNursery());
    std::vector<IZKEntity*> made;
    for (std::size_t i = 0; i < creations.size(); ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const creation =
            ZKAPropertyMapList::elementMap(*creations.getTypeValuePair(i));
        // An element that is not a map, or an entity that could not be made, gives an invalid
        // handle and is passed over. The return value counts only what was made: five elements
        // with one bad one give 4.
        ZKEntityHandle entity = creation ? mEntities->createEntity(creation, mSettingID, 0) : ZKEntityHandle();
        if (entity.isValid())
        {
            made.push_back(entity.operator->());
        }
    }
    // Works on the whole batch at once, after the loop. The raw pointers taken from the handles
    // are used only within this call.
    mSpawner->moveEntitiesWithOnlyADestinationString(made);
    takeWaterMeshes();
    return static_cast<unsigned int>(made.size());
}

// The scenes load as their entities are made: the water takes the water meshes they brought.
void QXSetting::takeWaterMeshes()
{
    if (!mWater || mServices.waterMeshes == nullptr)
    {
        return;
    }
    ZKWaterMeshExtractor::Instances const& meshes = mServices.waterMeshes->getInstances();
    // The index is a member and is kept between calls, so each mesh is added once: with 3 meshes
    // on the first call and 5 on the next, the second adds indices 3 and 4. This relies on the
    // list growing only at its end.
    for (; mWaterMeshesTaken < meshes.size(); ++mWaterMeshesTaken)
    {
        mWater->addWaterMesh(meshes[mWaterMeshesTaken]);
    }
}

void QXSetting::performStartupOperation(IZKPropertyMap const& map)
{
    auto const* const op = map.getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(kPropertyMapOperatorsToken);
    // Covers both a map without the property and a property that holds a null reference.
    if (op == nullptr || !*op)
    {
        return;
    }
    // The operator needs a map to act on, so it gets a new one that is dropped on return; only its
    // effects elsewhere remain.
    ZKURefCountedPtr<IZKPropertyMap> const scratch(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (scratch)
    {
        (*op)->operate(*scratch);
    }
}

void QXSetting::setupWaterOcclusion(IZKPropertyMap const& map)
{
    if (!mOcclusion)
    {
        return;
    }
    static ZKUVector3 const sDefaultColour(kDefaultOcclusionRed, kDefaultOcclusionGreen, kDefaultOcclusionBlue);
    ZKUVector3 const& colour = map.getVector3(kWaterOcclusionColorToken, sDefaultColour);
    // State and colour each have a default, so a map that mentions neither still switches
    // occlusion on, in the default colour. The alpha does not come from the map and is fixed at 1.
    mOcclusion->setOcclusionEnabledState(map.getBool(kWaterOcclusionEnabledToken, true));
    mOcclusion->setOcclusionColor(ZKUColor(colour.x, colour.y, colour.z, 1.0f));
}

// Reads the caps from the inventory resource of the current data: the total first, then those of
// the single items. Without an inventory no cap is set here.
void QXSetting::setupInstanceCaps()
{
    ZKURefCountedConstPtr<IZKPropertyMap> const inventory = mCurrentData.getIndirectData(kInventoryResourceToken);
    if (!inventory)
    {
        return;
    }
    mCapped->setTotalInstanceCap(
        inventory->getInt(kPlayerInventoryTotalInstanceCapToken, ZKInstanceCap::TotalInstanceCap));
    // An item's own cap comes first, then this inventory default, then the constant. With an
    // inventory default of 8, an item naming 3 gets 3 and an item naming none gets 8.
    int const defaultCap = inventory->getInt(kPlayerInventoryDefaultInstanceCapToken, kDefaultInstanceCap);
    // Tool-well item types: food 0, toys 1; capped items outside the inventory count as toys.
    std::pair<ZKPropertyKey const*, int> const lists[] = {{&kPlayerInventoryFoodToken, 0},
                                                           {&kPlayerInventoryToysToken, 1},
                                                           {&kInstanceCappedNonInventoryListToken, 1}};
    for (auto const& [key, type] : lists)
    {
        // A list the inventory does not have is skipped, and the others still apply.
        if (ZKURefCountedPtr<IZKPropertyVector> const items = inventory->getPropertyVector(*key, nullptr))
        {
            setInstanceCapForInventoryItems(type, *items, defaultCap);
        }
    }
}

void QXSetting::setInstanceCapForInventoryItems(int type, IZKPropertyVector const& items, int defaultCap)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        ZKURefCountedPtr<IZKPropertyMap> const item = ZKAPropertyMapList::elementMap(*items.getTypeValuePair(i));
        if (!item)
        {
            continue;
        }
        // An item without an unlock identifier is still capped, under the invalid identifier.
        mCapped->setInstanceCap(
            ZKStringToken(item->getString(kPlayerInventoryItemTemplateToken, ZKString::kEmpty).c_str()),
            item->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier), type,
            item->getInt(kInstanceCapToken, defaultCap));
    }
}

// Last step of loading, called once the setup phases have made the entities. Navigation receives
// the entity manager and this setting before its first update, and all of that comes before the
// activation message goes out.
void QXSetting::completeSettingLoad(IZKUMessageHandler& bus)
{
    if (mServices.navigation != nullptr)
    {
        mServices.navigation->setEntityManager(*mEntities);
        mServices.navigation->setCurrentSetting(this);
        mServices.navigation->update(mShapePool.get());
    }
    bus.dispatchMessage(ZKUIdentifierMessage(ZKAMsg::SettingActivated, mSettingID));
    // The marks are cleared after the activation message has been dispatched; clearing them
    // earlier would take them away before its listeners are told.
    NewlyAddedClearer clearer;
    mEntities->operateOnEntities(clearer);
    if (mServices.input != nullptr)
    {
        mServices.input->reset();
    }
    // The constructor handed this enabler to the controller factories. It is switched on only
    // here, after navigation, the entity marks and the input have been brought up to date.
    mEnabler.setEnabled(true);
    reportBuildSlots();
}

// Writes one line with the number and names of the entities that carry the building-point
// property, and how many the slot registry finds for "Foliage". Two slots A and B, one of them
// found there, give "Build slots: 2 [A, B]; Foliage cache 1". Without a report writer, a registry
// or any slot nothing is written.
void QXSetting::reportBuildSlots() const
{
    ZKEntityWithPropertyOperator isSlot(kBuildingPointToken);
    IZKEntityGroup::EntityList slots;
    mEntities->findMatchingEntities(isSlot, slots);
    if (mServices.reports == nullptr || !mBuildSlots || slots.empty())
    {
        return;
    }
    std::string line = "Build slots: " + std::to_string(slots.size()) + " [";
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        line += (i == 0 ? "" : ", ") + std::string(slots[i]->getName().getStr().c_str());
    }
    line += "]; Foliage cache " + std::to_string(mBuildSlots->find(ZKStringToken("Foliage")).size());
    mServices.reports->addReportLine(line.c_str());
}

// The setting keeps ownership of what this getter returns, and the result is null once the last
// deletion phase has freed the manager.
IZKEntityMgr* QXSetting::getEntityManager() const
{
    return mEntities.get();
}

// Null without a physics world, as are the two ray casts and the picked-body cache returned below.
IZKWater* QXSetting::getWater() const
{
    return mWater.get();
}

IZKWorldRayCast const* QXSetting::getRayCast() const
{
    return mRayCast.get();
}

IZKWorldRayCast const* QXSetting::getCursorPickingRayCast() const
{
    return mCursorRayCast.get();
}

// Goes through the main backdrop, so it gives null before setupPhase1() has set one, for a place
// without scenery, and after the first deletion phase has freed mBackdrops. The light rig below
// follows the same path.
IZKBackdropCameraManager* QXSetting::getCameraManager() const
{
    IZKBackdrop* const main = mBackdrops ? mBackdrops->getMainBackdrop() : nullptr;
    return main != nullptr ? &main->getCameraManager() : nullptr;
}

// A span does not own its elements, so a caller should not keep it across an update() or the
// deletion of the place. After the first deletion phase it is empty.
std::span<ZKEntityHandle const> QXSetting::getEntitiesInWater() const
{
    return mInWater ? mInWater->getEntitiesInWater() : std::span<ZKEntityHandle const>();
}

ZKRLightRig* QXSetting::getLightRig() const
{
    IZKBackdrop* const main = mBackdrops ? mBackdrops->getMainBackdrop() : nullptr;
    return main != nullptr ? main->getLightRig() : nullptr;
}

// Without a main backdrop this gives the invalid identifier; otherwise callers can compare the
// name with the identifier the backdrop was added under.
ZKIdentifier QXSetting::getBackdropName() const
{
    IZKBackdrop* const main = mBackdrops ? mBackdrops->getMainBackdrop() : nullptr;
    return main != nullptr ? main->getName() : ZKIdentifier::sInvalidIdentifier;
}

// The interaction manager is a service held by reference, so this is never null, even while the
// place is being deleted.
IZKInteractionManager* QXSetting::getInteractionManager() const
{
    return &mServices.interactions;
}

// What the cache holds lasts only until the next update(), which empties it.
IZKRayPickedBodyInfoCache* QXSetting::getPickedBodyCache() const
{
    return mPickedBodies.get();
}
