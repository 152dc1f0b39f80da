/*
 * Builds the game's services in one fixed order, wires them together, runs the game and takes
 * everything apart again. The constructor calls its helpers between its own steps, and each helper
 * relies on members filled before its call. Two flags carry failure: one for a renderer that did
 * not start, one for content that could not be read; building goes on with either, and
 * createAndRunGame turns them into its return value. Where a service needs one that is made later,
 * it gets a handle or a setter call afterwards. The destructor keeps an order of its own.
 */
#include "game/app/QXServiceLayer.h"

#include "ai/JVRAISystemFactory.h"
#include "core/console/ZKUCommandRegistry.h"
#include "core/console/ZKUConsoleInputEventListener.h"
#include "core/file/WiiOpticalDisc.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/ISALMemoryAllocatorFactory.h"
#include "core/memory/IZKMemoryQuery.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/platform/SAL.h"
#include "core/string/ZKString.h"
#include "core/string/ZKULocale.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/IZKUXMLAllocator.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "entity/IZKVariableTableFactory.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKEntityRendererRayPickerFactory.h"
#include "entity/render/ZKViewRenderer.h"
#include "entity/selection/ZKEntityMultiSelectionGraphics.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "game/app/IQXServiceFactory.h"
#include "game/app/QXExternalMenuController.h"
#include "game/app/QXFrameSkipper.h"
#include "game/app/QXSoundServices.h"
#include "game/sound/QXSoundPlayer.h"
#include "sound/IZKSoundManager.h"
#include "game/app/QXGame.h"
#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/animal/QXFullyLoadStarAnimalFactory.h"
#include "game/animal/QXNamer.h"
#include "game/tools/QXAnimalWorldTouchHandler.h"
#include "game/tools/QXGameUISoundResponder.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/QXWorldTouchFactoryWii.h"
#include "game/setting/QXCurrentSettingData.h"
#include "resource/ZKPlayTime.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKUForceFeedbackManagerFactory.h"
#include "input/IZKUInputConfigurer.h"
#include "input/ZKACameraInputStateGamepad.h"
#include "input/ZKAWindow.h"
#include "resource/IZKPhotoExporter.h"
#include "resource/setting/ZKASettingStringTables.h"
#include "ui/IZKGUIManager.h"
#include "ui/IZKVirtualKeyboardHandler.h"
#include "ui/ZKGFxRendererCreator.h"
#include "entity/ZKWindowCreator.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "game/app/QXNoDeviceTextureDecompressor.h"
#include "game/entity/QXExhibitItemGroupIDDataFactory.h"
#include "game/app/QXSettingCensus.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "core/platform/IIALInputState.h"
#include "game/camera/QXCameraAnimalEditorRotator.h"
#include "game/gui/screens/QXGUIAnimalViewVocalPerformanceController.h"
#include "game/camera/QXCameraStageViewPanner.h"
#include "game/camera/QXCameraInputHandler.h"
#include "game/camera/QXCameraStageViewZoomer.h"
#include "game/camera/QXCameraSwitcher.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/QXMoviePlayer.h"
#include "game/app/QXNullAutomationSystem.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/QXStartupSummary.h"
#include "game/app/QXParticleCensus.h"
#include "game/app/registry/QXMessageTypes.h"
#include "ai/JVRHandFeedingTracker.h"
#include "entity/particle/ZKDirectionalParticleSweeper.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/render/QXScreenShotGenerator.h"
#include "game/photo/IQXAnimalExporter.h"
#include "game/photo/QXAnimalExporterFactory.h"
#include "game/photo/QXEditorIconUrlLoader.h"
#include "game/photo/QXEditorIcons.h"
#include "game/photo/QXGUIPhotoFreezeMode.h"
#include "game/photo/QXPhotoExporterFactory.h"
#include "game/photo/QXVirtualKeyboardHandlerFactory.h"
#include "game/photo/QXPhotoImageUrlLoader.h"
#include "game/photo/QXPhotoSystem.h"
#include "game/photo/QXThumbnailImageUrlLoader.h"
#include "game/photo/QXThumbnailGenerator.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/registry/QXActionFactoryRegistrar.h"
#include "game/app/registry/QXComparisonFactoryRegistrar.h"
#include "game/app/registry/QXControllerFactoryManager.h"
#include "game/app/registry/QXControllerFactoryRegistrar.h"
#include "game/app/registry/QXLoaderRegistrarBinary.h"
#include "game/app/registry/QXLoaderRegistrarXML.h"
#include "game/app/registry/QXSaverRegistrarXML.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"
#include "game/app/registry/ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"
#include "game/app/render/QXRenderingSystem.h"
#include "game/gui/QXUIManager.h"
#include "ui/ZKAWiiGUIInputHandlerFactory.h"
#include "game/app/render/QXShadowSystem.h"
#include "game/app/render/QXSimpleAppRenderer.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXInteractionManager.h"
#include "game/entity/QXMeshTransformModifierFactory.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "logic/ZKADelayTimer.h"
#include "logic/ZKADelayTimerMessageHandler.h"
#include "logic/rules/IZKComparisonActionContainerBuilderFactory.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKActionMapFactory.h"
#include "logic/rules/ZKComparisonActionContainerFactory.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/statemachine/ZKStoryFactory.h"
#include "logic/statemachine/ZKStoryManager.h"
#include "logic/tasks/ZKAGameStateTrackingInitializer.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/convert/ZKPropertyKeyRegistry.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRLightRigLoader.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowMapMgr.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALResult.h"
#include "render/device/RALSetupInfo.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRBumpCallback.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRTextureFactory.h"
#include "render/model/ZKRMorphDescLoader.h"
#include "render/model/ZKRMorphSpace.h"
#include "render/model/ZKRMorphSpaceLoader.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/scene/ZKGBoundingVolumesLoader.h"
#include "resource/IZKByteSwizzler.h"
#include "resource/IZKFactoryFactory.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKAGameState.h"
#include "resource/ZKAResourceSystem.h"
#include "resource/ZKAResourceSystemFactory.h"
#include "render/material/ZKRMissingTexture.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKATokenConstants.h"
#include "resource/ZKATokenConstantsInitializer.h"
#include "game/setting/QXPropertyMapCachePopulator.h"
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/build/QXBuildEntitySelectionListener.h"
#include "game/entity/build/QXBuildAllBuildSlots.h"
#include "game/entity/build/QXBuildModeHandler.h"
#include "game/entity/QXPropertyMapPredicateFactory.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/setting/QXImmediateSettingEntityPreparer.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/app/render/QXEntityInstancePreparer.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXStarAnimalInstanceDataManager.h"
#include "game/setting/QXZooData.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "game/setting/economy/QXFamilyTaskInitializer.h"
#include "game/setting/QXSetting.h"
#include "game/setting/QXSettingFactory.h"
#include "game/setting/QXSettingLoadListener.h"
#include "game/setting/QXSettingManager.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/sound/QXCumulativeEntitySizeSoundPlayer.h"
#include "game/sound/QXSoundContactMgr.h"
#include "sound/ZKAGUISoundResponder.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKRoundRobinScheduler.h"
#include "resource/ZKServiceProvider.h"
#include "resource/ZKTimeFormatter.h"
#include "resource/display/ZKFullscreenErrorDisplayer.h"
#include "resource/video/ZKBink.h"

#include "console/OS.h"
#include "animation/behaviour/ZKHavokBehaviorKit.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/havok/ZKHavokCollisionGroupFactory.h"
#include "physics/havok/ZKHavokManager.h"
#include "input/ZKAScreenCursorFactory.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKPhysicsCollisionUtilities.h"
#include "physics/havok/ZKHavokRadialForceApplier.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "physics/havok/ZKPhysicsComponentFactory.h"

#include <cstdio>
#include <string>

namespace
{
// The same number is written as a plain cast where the material modes, the texture factory and the
// bump callback are made, so changing it here does not move those.
constexpr eAllocBucket kAllocBucketLightRigs = static_cast<eAllocBucket>(41);
constexpr eAllocBucket kAllocBucketNavigation = static_cast<eAllocBucket>(14);

// A service the program cannot run without: stop with a clear message when there is no memory.
template <class T> T* required(T* service)
{
    // Services that come from a factory pass through here too, so a factory that answers null for
    // another reason also ends in this message. Results that may be null for good reasons are
    // stored without it, such as the property registry and the home menu.
    if (service == nullptr)
    {
        // OSFatal shows the text and halts the console, so callers can use the returned pointer
        // without testing it.
        OSFatal("Not enough memory to start the game's services.");
    }
    return service;
}

// Takes the member by reference and sets it to null, so later tests in the destructor see that the
// service is gone. Deleting null does nothing, which lets the destructor pass services that were
// never made.
template <class T> void destroy(T*& service)
{
    delete service;
    service = nullptr;
}
} // namespace

// The construction order is fixed: services receive the ones made before them, and listeners of
// equal priority hear a message in the order they subscribed. The services of subsystems that are
// not built yet are absent, and so are the frame steps and wiring that need them:
//   profile (after the real-time keeper); cursor motions (after the controller factories; the input
//   root keeps its own meanwhile); ray-pick results (after the task system); attachment releaser
//   (before the camera switcher); building all slots (after the build mode handler).
// The vocal performances stand with the listener manager, not after the editor icons, and the build
// mode handler stands between the automation system and the video.
// The surface mapper is a member, filled from its file once the input root (whose setting overrides
// change it) stands. The contact sounds and the build size sounds stand with the game's sound
// player, after the force feedback they rumble through.
// The main window stands with the input root (the start time is still taken at its place). The
// screenshot generator and the photo system stand just before the input root, which takes photos
// through them. The input initializer ends its frame with the UI manager's update; once the last
// loading package is in, the save files are checked and the game stands new until the main menu
// loads or starts the zoo of the slot the player picks. The setting manager loads no setting
// itself: the screens ask for the exhibit once a zoo is chosen.
QXServiceLayer::QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter,
                               IZKFactoryFactory& factoryFactory, IQXServiceFactory& serviceFactory)
    : mFactoryFactory(factoryFactory), mStartupArgs(startupArgs), mReportWriter(reportWriter),
      mServiceFactory(serviceFactory), mErrors(reportWriter), mResourceRegistrar(mErrors, mWaterMeshes)
{
    // The file layer of every storage device, before anything reads a file.
    mpServiceProvider = required(new (kAllocBucketGeneral) ZKServiceProvider(mFactoryFactory));

    // Registers itself with the disc handles and the system layer: no disc is read before it.
    mpOpticalDisc = required(new (kAllocBucketFileLayer) WiiOpticalDisc());
    // Comes before the pools because it brings a small XML pool of its own and empties the global
    // allocator when done. The memory query on the next line already needs the settings.
    mpUserSettings = required(serviceFactory.createGameUserSettings(mStartupArgs));
    mpMemoryQuery = required(mFactoryFactory.createMemoryQuery(*mpUserSettings));

    // Property values, maps and XML nodes come from their pools from the first one on.
    mpPropertyValuePools =
        required(new (kAllocBucketGeneral) ZKPropertyValue::ScopedPropertyValuePoolManager(true));
    // The factory also installs this pool as the singleton for map allocation, so the value pools
    // above have to stand first.
    mpPropertyMapPool = required(serviceFactory.createPropertyMapPool());
    mpXMLPool = required(serviceFactory.createXMLPool());
    // Makes the new pool the current XML allocator. It has to follow createGameUserSettings, which
    // leaves none installed.
    mpXMLAllocatorSetter = required(new (kAllocBucketXML) ZKUXMLAllocatorSingletonSetter(mpXMLPool));

    // The first generator serves the input side, the second the instances, settings, sounds,
    // photos and saves. They are made with different arguments, so keep to this split when a new
    // service needs ids: what ends up in a save goes with the second.
    mpGUIDGeneratorA = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0));
    mpGUIDGeneratorB = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0x7FFFFFFF));
    mpGUIDGeneratorC = required(new (kAllocBucketGeneral) ZKUGUIDGenerator(0));
    // From here on services may subscribe. The factory has installed the bus globally as well, so
    // code that is not handed a reference finds the same one.
    mpMessageManager = required(serviceFactory.createMessageManager());
    mpByteSwizzler = required(mFactoryFactory.createByteSwizzler());
    // The types must be known before any data that names a message is read, and before the
    // converter tables below take the message factory.
    mpMessageRegistry = required(serviceFactory.createMessageRegistry());
    // A message named in data that no one registered is reported, never turned silently into none.
    ZKUMessageTypeManager::setErrorHandler(&mErrors);
    // Hears every package requested from here on, for the start-up summary.
    mpStartupSummary = required(new (kAllocBucketGeneral) QXStartupSummary(*mpMessageManager));

    mpTimeProvider = required(new (kAllocBucketInput) ZKTimeProvider());
    // Read once and given to both clocks, so game time and real time start from the same value
    // even though they are made one after the other.
    unsigned int const now = mpTimeProvider->getCurrentTime();
    // The clock for whatever must hold still during a pause: physics, cameras, sound emitters and
    // mesh impulses take it. Services that must run on, such as the delay timer, take the real
    // time below.
    mpGameTime =
        required(serviceFactory.createGameSimulationTimeHandler(*mpMessageManager, *mpTimeProvider, now));
    mpRealTime = required(new (kAllocBucketGeneral) ZKUTimekeeper(*mpTimeProvider, now));
    mpTimeFormatter = required(new (kAllocBucketGeneral) ZKTimeFormatter());
    mpBoundingVolumesLoader =
        required(new (ZKGBoundingVolumesLoader::kAllocBucket) ZKGBoundingVolumesLoader(mErrors));
    if (mpBoundingVolumesLoader != nullptr)
    {
        // The registrar has to be complete before the resource system factory receives it further
        // down; the loader and the modifier factory are both set for that reason.
        mResourceRegistrar.setBoundingVolumesLoader(*mpBoundingVolumesLoader);
    }
    // The wobble, squash and turn that scene meshes ask for, for the render models and the entity
    // instances alike.
    mpMeshModifierFactory = required(new (kAllocBucketGeneral) QXMeshTransformModifierFactory(*mpGameTime));
    if (mpMeshModifierFactory != nullptr)
    {
        mResourceRegistrar.setMeshTransformModifierFactory(*mpMeshModifierFactory);
    }
    mpPropertyKeyToTypeMap = required(serviceFactory.createPropertyKeyToTypeMap());
    // Shared by the predicates, the namer, the dirt and the screens, so they draw from one
    // sequence.
    mpRandom = required(new (kAllocBucketGeneral) ZKURandom());
    // The game's own kinds of predicate; the colliding test reads the physics world and the setting
    // manager when it runs.
    mpPredicateFactory = required(new (kAllocBucketGeneral) QXPropertyMapPredicateFactory(
        {*mpGUIDGeneratorB, *mpRandom, mPhysicsWorldHandle, mSettingManagerHandle, mErrors}));

    // Both converter tables go to the resource system factory, which registers them once the
    // resource manager exists, before any binary map is loaded.
    auto* const toPrimitive =
        required(new (kAllocBucketGeneral) ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar());
    // Two of its arguments do not exist yet, the setting manager and the render device. It gets
    // handles for them, which stay empty until the last steps of the constructor fill them.
    auto* const fromPrimitive =
        required(new (kAllocBucketGeneral) ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar(
            *mpMessageManager, *ZKUMessageFactory::getMessageFactory(), *mpPredicateFactory, *mpRandom,
            *mpGUIDGeneratorB, mSettingManagerHandle, *mpRealTime, mRenderDeviceHandle, *mpByteSwizzler,
            mErrors));
    // Both converter tables are handed over here and kept in no member of this class.
    mpResourceSystemFactory = required(new (kAllocBucketGeneral) ZKAResourceSystemFactory(
        *mpMessageManager, *mpUserSettings, mResourceRegistrar, fromPrimitive, toPrimitive, mReportWriter,
        mFactoryFactory, *mpPropertyKeyToTypeMap, *mpRealTime, mErrors));
    // Uses objects of the factory that made it, so the factory stays alive as a member and is
    // deleted after it.
    mpResourceSystem = required(mpResourceSystemFactory->createResourceSystem());
    // Registers itself with the disc; it draws once the renderer stands.
    mpErrorDisplayer = required(new (kAllocBucketGeneral) ZKFullscreenErrorDisplayer(mpOpticalDisc));
    // Filled from the user settings when the renderer is made; the device keeps the renderer's copy.
    mpRenderSetupInfo = required(new (kAllocBucketGeneral) RALSetupInfo());
    mpScreenCursorFactory = required(new (static_cast<eAllocBucket>(14)) ZKAScreenCursorFactory());
    // The physics kit starts here; it also keeps the skinned meshes' shared pool.
    mpPhysicsKit = required(new (kAllocBucketGeneral) ZKHavokManager(mErrors));
    mpUniqueIDs = required(new (kAllocBucketGeneral) ZKUUniqueID());
    // The story factory is made inside the call and handed over; no member keeps it.
    mpStoryManager = required(new (kAllocBucketGeneral) ZKStoryManager(
        *mpMessageManager, mpResourceSystem->getResourceManager(),
        new (kAllocBucketGeneral) ZKStoryFactory(*mpMessageManager, *ZKUMessageFactory::getMessageFactory()),
        mErrors));
    // Steps on the game time, so bodies stop when the simulation is paused.
    mpPhysicsWorld = required(new (kAllocBucketGeneral) ZKHavokPhysicsWorld(*mpGameTime, *mpMessageManager));
    // The predicate factory got this handle before the world existed. From here its colliding test
    // can reach the world; the destructor empties the handle before it deletes the world.
    mPhysicsWorldHandle.set(mpPhysicsWorld);
    mpRadialForce = required(new (kAllocBucketGeneral)
                                 ZKHavokRadialForceApplier(*mpPhysicsWorld->getWorld(), *mpMessageManager, mErrors));
    // Only constructed here. It is initialised and started near the end of the constructor, once
    // the resource types are registered and the world is set as the singleton.
    mpNavigation = required(new (kAllocBucketNavigation) ZKNavigationManager(*mpMessageManager, mErrors));
    // The animation kit: the engine's graph-node classes join the kit's registry here.
    mpBehaviorKit = required(new (kAllocBucketGeneral) ZKHavokBehaviorKit(mErrors, &mReportWriter));
    ZKString line;
    line.printf("Behaviour graphs: %d engine node classes registered", mpBehaviorKit->getNumRegisteredClasses());
    mReportWriter.addReportLine(line.c_str());
    // Empty until the game's action and comparison registrars fill them.
    mpActionFactories = required(new (kAllocBucketGeneral) ZKActionFactoryManager());
    // Handing out references to empty factories is enough for the AI and task systems, as long as
    // the registrars fill them before rules are built from data.
    mpComparisonFactories = required(new (kAllocBucketGeneral) ZKComparisonFactoryManager());
    mpContainerFactory = required(new (kAllocBucketGeneral) ZKComparisonActionContainerFactory());
    // Needs the three rule factories above and the game time, and must come before
    // createSettingServices, which takes parts of the AI system.
    createAISystem(serviceFactory);
    mpPropertyMapFactory = required(mFactoryFactory.createPropertyMapFactory());
    mpInteractions = required(new (static_cast<eAllocBucket>(13)) QXInteractionManager());

    mpCommandRegistry = required(new (kAllocBucketLoading) ZKUCommandRegistry());
    mpConsoleListener = required(new (kAllocBucketLoading) ZKUConsoleInputEventListener(*mpCommandRegistry));
    // Stores the start time that createGame passes on much later; reading it there instead would
    // leave the whole start-up out of the game's reckoning.
    serviceFactory.initializeSALServices(mStartTime);
    mpMaterialModes = required(new (static_cast<eAllocBucket>(41)) ZKRMaterialModeManager());
    mpMemoryAllocatorFactory = required(mFactoryFactory.createMemoryAllocatorFactory());
    // Must exist before the renderer, whose texture loader is given it.
    mpMemoryAllocator = required(mpMemoryAllocatorFactory->createMemoryAllocator());
    // Its set-up requests the first loading package.
    mRendererMissing = !createRenderer();
    // A missing renderer does not end the constructor. The steps that need a device are skipped,
    // their members stay null, and createAndRunGame refuses to run.
    if (!mRendererMissing)
    {
        // Borrowed from the renderer. The destructor therefore sets this pointer to null and does
        // not delete it.
        mpParticleManager = &mpRenderer->getParticleManager();
        // A static handler that points at a member of this object, so the destructor resets it
        // before the renderer goes.
        ZKRParticleErrors::setHandler(&mErrors);
        // Every game draws its particles from the start of their one random sequence, so a run from an
        // input script shows the same whatever ran before it in the process.
        ZKRParticleMath::resetSeed();
    }
    createExternalMenus();
    // Without a renderer or its light manager the rig factory stays null; the code that takes it
    // later passes the null on or tests for it.
    if (!mRendererMissing && mpRenderer->getLightMgr() != nullptr)
    {
        mpLightRigFactory = required(new (kAllocBucketLightRigs) ZKRLightRigFactory(
            *mpMessageManager, *mpRenderer->getLightMgr(), kAllocBucketLightRigs));
    }
    // Impulses rise and decay with the game time, so they hold still while the game is paused.
    mpMeshModifiers =
        required(new (kAllocBucketGeneral) ZKEntityMeshTransformModifier(*mpMessageManager, *mpGameTime));
    mpGraphicsCache = required(new (kAllocBucketGeneral) QXEntityInstanceGraphicsCache());
    // Takes the graphics cache and the mesh modifiers, so the destructor deletes it before both.
    mpViewRenderer = required(new (kAllocBucketGeneral) ZKViewRenderer(
        *mpMessageManager, mpResourceSystem->getResourceManager(), mpGraphicsCache, *mpMeshModifiers, mErrors));
    // Empty until a backdrop registers its effects.
    mpEnvironmentalMgr = required(new (kAllocBucketGeneral) QXEnvironmentalMgr());
    // On the game time, so camera movement pauses with the simulation. Many later services take
    // this manager, from the backdrop loader to the sound player.
    mpCameraMgr = required(new (kAllocBucketGeneral) QXCameraMgr(*mpGameTime));
    mpCameraFactory =
        required(new (kAllocBucketGeneral) QXCameraFactory(*mpMessageManager, mpUserSettings->getAspectRatio()));
    // Without shadow maps the system holds no manager, and the game draws without shadows.
    if (!mRendererMissing)
    {
        mpShadowSystem = required(new (kAllocBucketGeneral) QXShadowSystem(
            *mpMessageManager, mpResourceSystem->getResourceManager(), *mpUniqueIDs, *mpMaterialModes,
            mpRenderer->getGlobalCallbackManager()));
    }
    // On the real time, so that delays run while the game simulation is paused.
    mpDelayTimer = required(new (kAllocBucketGeneral) ZKADelayTimer(*mpRealTime));
    mpDelayTimerHandler =
        required(new (kAllocBucketGeneral) ZKADelayTimerMessageHandler(*mpMessageManager, *mpDelayTimer));
    // Gives the ray pickers their turns. It is driven from the setting manager, which receives it
    // among its updateables once it is made.
    mpCacheScheduler = required(new (kAllocBucketGeneral) ZKRoundRobinScheduler());
    mpRayPickerFactory = required(new (kAllocBucketGeneral)
                                      ZKEntityRendererRayPickerFactory(*mpCacheScheduler, *mpViewRenderer));
    mpAttachmentMgr = required(new (kAllocBucketGeneral) QXEntityAttachmentMgr(*mpMessageManager, mErrors));
    mpVariableTables = required(serviceFactory.createVariableTableFactory(mErrors));
    // Empty until a setting registers its factories.
    mpControllerFactories = required(new (kAllocBucketGeneral) QXControllerFactoryManager());
    mpMorphDescLoader = required(new (ZKRMorphDescLoader::kAllocBucket) ZKRMorphDescLoader());
    mpNamer = required(new (kAllocBucketGeneral) QXNamer(*mpRandom));

    // Handed out by reference while still empty. The constants are filled further down, when the
    // packages that hold them have been waited for.
    mpTokenConstants = required(new (kAllocBucketGeneral) ZKATokenConstants());
    mpAnimalGameData = required(new (kAllocBucketGeneral) QXAnimalGameData(
        mpResourceSystem->getResourceManager(), *mpNamer, *mpPropertyKeyToTypeMap, *mpTokenConstants, mErrors));
    mpAnimalGenerator = required(new (kAllocBucketGeneral) QXAnimalInstanceGenerator(
        *mpPropertyMapFactory, *mpPropertyKeyToTypeMap, *mpAnimalGameData));
    // The action and comparison factories, the data sources and the constants it takes are all
    // filled later; here it needs no more than their addresses.
    mpTaskSystem = required(new (kAllocBucketGeneral) ZKATaskSystem(
        *mpMessageManager, mpResourceSystem->getResourceManager(), *mpActionFactories, *mpComparisonFactories,
        *mpPropertyKeyToTypeMap, mDataSourceRegistry, *mpTokenConstants, mErrors));
    writeWaitingLine("Controllers", QXControllerFactoryRegistrar::getWaitingNames());
    // Build mode's answers on slots and items, shared by the tools and every setting's slot registry.
    mpSlotMatcher = required(new (kAllocBucketGeneral)
                                 QXEntitySlotMatcher(mpResourceSystem->getResourceManager().getPropertyMapCache()));
    if (mpSlotMatcher != nullptr)
    {
        mpBuildEvaluator = required(new (kAllocBucketGeneral) QXBuildEvaluator(*mpSlotMatcher));
    }
    // The data factory is handed over in the call. The mapper itself stays empty until
    // createAnimalFamilies has it read its data.
    mpEntityGroups = required(new (kAllocBucketGeneral) ZKAEntityGroupIDMapper(
        mpResourceSystem->getResourceManager(), new (kAllocBucketGeneral) QXExhibitItemGroupIDDataFactory()));
    mpJpegDecompressor = required(new (kAllocBucketGeneral) ZKJpegDecompressor());
    // The texture factory exists only after a renderer started with a device. Without it this
    // decompressor stays null, and createSettingServices puts a stand-by in its place for the
    // thumbnails.
    if (mpTextureFactory != nullptr)
    {
        mpTextureDecompressor = required(new (kAllocBucketGeneral) ZKATextureDecompressor(
            *mpTextureFactory, *mpJpegDecompressor, mErrors));
    }
    // Makes the instance data, the setting factory and the entity preparer that the setting
    // manager on the next lines is built from.
    createSettingServices();
    // The light rig factory and the task, star animal and animal data services go in as pointers
    // and the rest as references. The list is filled by position, so a new entry must go where the
    // structure declares it.
    mpSettingManager = required(new (kAllocBucketGeneral) QXSettingManager(
        *mpMessageManager,
        {mpResourceSystem->getResourceManager(), *mpResourceSystem, *mpInstanceData, *mpSettingFactory,
         *mpEntityPreparer, *mpTimeProvider, mErrors, mReportWriter, mpLightRigFactory, mpTaskSystem, mpStarAnimals,
         mpAnimalGenerator, &mWaterMeshes, mpAnimalGameData}));
    // Added right away, so the cached ray pickers get their turns from the first setting on. The
    // manager is deleted before the scheduler, so it never updates a dead one.
    mpSettingManager->getUpdateables().insert(mpCacheScheduler);
    if (mpParticleManager != nullptr)
    {
        mpParticleCensus = required(
            new (kAllocBucketGeneral) QXParticleCensus(*mpParticleManager, *mpGameTime, mReportWriter));
        mpSettingManager->getUpdateables().insert(mpParticleCensus);
    }
    mpSettingCensus =
        required(new (kAllocBucketGeneral) QXSettingCensus(*mpMessageManager, *mpSettingManager, mReportWriter, mpPhysicsWorld, mpNavigation));
    mpCameraSwitcher =
        required(new (kAllocBucketGeneral) QXCameraSwitcher(*mpMessageManager, *mpCameraMgr, *mpSettingManager));
    mpConstraintFactory = required(new (kAllocBucketGeneral) ZKHavokConstraintFactory(*mpPhysicsWorld));
    // Needs the setting manager just made, and must come before createInput, where the screenshot
    // generator takes the frame renderer.
    createFrameRenderer();
    // A temporary that fills the action factories as it is constructed. It stands here because the
    // controller factories, mesh modifiers and task data sources it takes must exist.
    QXActionFactoryRegistrar(*mpActionFactories, *mpMessageManager, *ZKUMessageFactory::getMessageFactory(),
                             *mpGameTime, mpTaskSystem->getDataSources(), *mpControllerFactories,
                             *mpMeshModifiers, &mErrors);
    // Comes after the setting manager, which the XML loaders take, and before the waits below, so
    // packages are read with the loaders in place.
    createPropertyServices();

    // The sound set-up's packages: requested, then waited for before the sound manager starts.
    for (char16_t const* package : {u"Loading3.pkg", u"Loading3Transient.pkg", u"LanguageStartup.pkg"})
    {
        // Three requests, then one wait for all of them, so the loads can overlap.
        serviceFactory.precacheOrLogIntent(*mpMessageManager, ZKUnicodeStringToken(package));
    }
    // The result is dropped on purpose: a failure is remembered in mContentMissing, and
    // createAndRunGame acts on it.
    waitForContent();
    mpSound = required(new (kAllocBucketGeneral) QXSoundServices(
        *mpMessageManager, *mpGUIDGeneratorB, *mpRealTime, mpResourceSystem->getResourceManager(),
        mpResourceSystem->getFileSystem(), mErrors, mReportWriter));
    mpSoundEmitterFactory = required(new (static_cast<eAllocBucket>(ZKSoundEmitterFactory::kAllocBucket))
                                         ZKSoundEmitterFactory(&mErrors));
    // On the game's clock: emitters stand still while the game is paused (under the HOME menu, say),
    // so no area emitter spawns its sounds then.
    mpSoundEmitters =
        required(new (static_cast<eAllocBucket>(ZKSoundEmitterManager::kAllocBucket))
                     ZKSoundEmitterManager(mpSound->getSoundManager(), *mpMessageManager, *mpGUIDGeneratorB,
                                           *mpSoundEmitterFactory, *mpGameTime));
    // The setting factory and the setting manager were made before the sound existed, so they
    // receive it through setters. Both calls must come before any setting is loaded.
    mpSettingFactory->setSounds(mpSound->getSoundManager(), *mpSoundEmitters, *mpSoundEmitterFactory);
    mpSettingManager->setSoundManager(&mpSound->getSoundManager());
    mpMapCachePopulator = required(new (kAllocBucketGeneral) QXPropertyMapCachePopulator(
        *mpMessageManager, mpResourceSystem->getResourceManager().getPropertyMapCache()));
    // Temporaries again: each reads its data while it is constructed, fills the service it is
    // given and is gone. They depend on the content waited for above, and the tasks depend on the
    // constants, so the order of the three counts.
    ZKATokenConstantsInitializer(*mpTokenConstants, mpResourceSystem->getResourceManager());
    ZKAGameStateTrackingInitializer(*mpTaskSystem, mpResourceSystem->getResourceManager(), mErrors);
    QXFamilyTaskInitializer(mpResourceSystem->getResourceManager(), *mpTaskSystem,
                            mpUserSettings->getAnimalFamilyManifests());
    // Made just before the comparison registrar, which passes it on. The destructor keeps it until
    // the comparison factories are deleted.
    mpHandFeeding = required(serviceFactory.createHandFeedingTracker(*mpMessageManager));
    // Fills the comparison factories. It is later than its action counterpart because it needs the
    // hand feeding tracker.
    QXComparisonFactoryRegistrar(*mpComparisonFactories, mpTaskSystem->getDataSources(), *mpMessageManager,
                                 *mpGameTime, mDataSourceRegistry, *mpSettingManager, *mpCameraMgr, mErrors,
                                 mpHandFeeding);
    mpParticleSweeper =
        required(new (kAllocBucketGeneral) ZKDirectionalParticleSweeper(*mpMessageManager, *mpCameraMgr));
    // createInput asks this factory for a collision group, so it has to stand before that call.
    mpCollisionGroups =
        required(new (kAllocBucketGeneral) ZKHavokCollisionGroupFactory(*mpPhysicsWorld->getWorld(), mErrors));
    mpEconomy = required(new (kAllocBucketGeneral) QXEconomyManager({*mpMessageManager,
                                                                     mpResourceSystem->getResourceManager(),
                                                                     *mpAnimalGameData, *mpTokenConstants,
                                                                     mReportWriter, mErrors}));
    if (mpSettingFactory != nullptr)
    {
        // The setting factory was built long before the economy and gets it late, as it did the
        // sounds.
        mpSettingFactory->setEconomy(mpEconomy);
    }
    // Relies on the economy's unlock and new managers and on the animal data.
    createAnimalFamilies();
    // Uses the sound manager, the collision groups, the frame renderer and the animal services,
    // and makes the window, force feedback and current setting data that the next helpers need.
    createInput();
    // Must follow createInput, because the input root supplies the handler through which settings
    // override the surface data.
    loadSurfaceProperties();
    mpSettingFactory->setInputInitializer(mpInputInitializer);
    // Between input and rendering for a reason: the UI takes the players' pointers from the input
    // root, and the rendering system takes the finished UI manager.
    createUIManager();
    // Takes the current setting data and the force feedback, both made in createInput.
    createSoundPlayer();
    createSelection();
    // The last of the drawing set-up: it collects the frame renderer, the UI, the shadows and the
    // external menus, so all of them must be made or known to be absent.
    createRenderingSystem();
    mpSettingLoadListener = required(new (kAllocBucketGeneral) QXSettingLoadListener(*mpMessageManager));
    mpZooData = required(new (kAllocBucketGeneral) QXZooData(*mpAnimalGameData, mErrors));
    // Takes the time provider itself, not one of the two clocks, and the current setting data that
    // createInput made.
    mpPlayTime =
        required(new (kAllocBucketGeneral) ZKPlayTime(*mpMessageManager, *mpTimeProvider, *mpCurrentSettingData));
    // The list is filled by position. The id generator, the economy and the tasks go into fields
    // of the same type, so exchanging two of them would still compile and would mix up the saved
    // parts. The economy appears twice, once to be described and once to be saved.
    mpSaveGameSystem = required(new (kAllocBucketGeneral) QXSaveGameSystem(
        {*mpMessageManager, *mpResourceSystem, mErrors, mReportWriter, *mpRealTime, *mpZooData, *mpGUIDGeneratorB,
         *mpInstanceData, *mpThumbnails, *mpEconomy, *mpEconomy, *mpTaskSystem, mpPlayTime, *mpUserSettings,
         getSoundManager(), mpPhotoSystem}));
    // Closes a circle: the save system needs instance data that belongs to the settings, and the
    // setting manager needs the save system to save between settings.
    mpSettingManager->registerSaveGameSystem(mpSaveGameSystem);
    // Watches over the save files through the serializer that the save system owns, so it is
    // deleted first.
    mpGameState = required(new (kAllocBucketGeneral) ZKAGameState(*mpMessageManager, mpSaveGameSystem->getSerializer()));
    // Needs the save system for its index, slots and tutorial state, besides the UI and the input
    // root.
    createScreens();
    mpAutomationSystem = required(new (kAllocBucketGeneral) QXNullAutomationSystem());
    createBuildMode();
    createVideo();

    // Before the last package is requested, so light rigs and morph spaces in it find their
    // loaders.
    registerResourceTypes();
    // Set before navigation starts and reset in the destructor before navigation shuts down.
    ZKHavokPhysicsWorld::setSingleton(mpPhysicsWorld);
    // Navigation gets the world first and is started second; startup takes no argument and relies
    // on that.
    mpNavigation->initialize(*mpPhysicsWorld);
    mpNavigation->startup();
    // The transient start-up package goes; the last loading package is requested.
    serviceFactory.removeResourceBundle(*mpMessageManager, ZKUnicodeStringToken(u"Loading3Transient.pkg"));
    serviceFactory.precacheOrLogIntent(*mpMessageManager, ZKUnicodeStringToken(u"Loading4.pkg"));
    // The last wait of the constructor. What follows, above all the check of the save files, looks
    // at the flag it leaves.
    waitForContent();
    mpPropertyMapPool->outputStats();
    // From here on, predicates and loaded values that hold this handle can reach the setting
    // manager.
    mSettingManagerHandle.set(mpSettingManager);
    // After the final wait and the handle above, because it brings the saved settings and the new
    // game into services that are then complete.
    prepareSaveGames();
    // Receives the texture factory. Without a renderer that is null, and the holders of the handle
    // see an empty one.
    mRenderDeviceHandle.set(mpTextureFactory);
    // The controller exists only with a renderer, and the video is made under the same condition,
    // so the movie entry is never null here. The home menu may be null.
    if (mpExternalMenus != nullptr)
    {
        mpExternalMenus->addMenu(QXExternalMenuController::kMoviePlayer, mpVideo);
        mpExternalMenus->addMenu(QXExternalMenuController::kHomeMenu, mpHomeMenu);
    }
}

void QXServiceLayer::createAnimalFamilies()
{
    // The unlock and new managers belong to the economy, which is why the destructor deletes this
    // factory before the economy.
    mpAnimalFamilyFactory = required(new (kAllocBucketGeneral) QXAnimalFamilyFactory(
        mpEconomy->getUnlockManager(), mpEconomy->getNewManager(), *mpAnimalGameData));
    // Gets a handle to the thumbnails, not the instance data itself. The handle was filled in
    // createSettingServices, and the destructor empties it before the instance data goes.
    mpAnimalTemplateFactory =
        required(new (kAllocBucketGeneral) QXAnimalTemplateFactory(mThumbnailsHandle, *mpGUIDGeneratorB));
    mpAnimalGameData->setFamilyFactory(mpAnimalFamilyFactory);
    mpAnimalGameData->setTemplateFactory(mpAnimalTemplateFactory);
    // Both factories must be set by now, since reading the manifests is what makes families. The
    // manifest list is the same one the family tasks were set up from.
    mpAnimalGameData->initialize(mpUserSettings->getAnimalFamilyManifests());
    // Described after the reading, so the line tells what was really found.
    mReportWriter.addReportLine(mpAnimalGameData->describe().c_str());
    mpEntityGroups->initializeFromData();
}

IZKSoundManager* QXServiceLayer::getSoundManager() const
{
    // Null before the sound services stand and while nothing owns them, so callers treat sound as
    // optional and test or pass on the pointer.
    return mpSound != nullptr ? &mpSound->getSoundManager() : nullptr;
}

// The AI system stands with the action and comparison factories: the test-to-action builders of the
// whole game, the action maps built through them, and the behaviour state machines of the animals.
void QXServiceLayer::createAISystem(IQXServiceFactory& serviceFactory)
{
    // The chain runs one way: builders from the two factories, action maps from the builders, then
    // the AI system from both. The destructor undoes it in the opposite order.
    mpContainerBuilders = required(serviceFactory.createComparisonActionContainerBuilderFactory(
        *mpComparisonFactories, *mpActionFactories, mErrors));
    mpActionMaps = required(new (kAllocBucketGeneral) ZKActionMapFactory(*mpContainerBuilders, *mpContainerFactory));
    // A factory for one use. It makes the AI system and is deleted at the end of this function, so
    // only what create returned stays.
    JVRAISystemFactory* const systems = required(serviceFactory.createAISystem(
        *mpContainerBuilders, *mpContainerFactory, *mpGameTime,
        mpResourceSystem->getResourceManager().getPropertyMapCache(), *mpGUIDGeneratorB, *mpActionMaps, mErrors,
        mReportWriter));
    mpAISystem = required(systems->create());
    delete systems;
}

void QXServiceLayer::createSettingServices()
{
    // Three stages follow: the setting factory with its services, then thumbnails and instance
    // data, then the entity preparer. The later stages do not feed the setting factory, so nothing
    // of theirs appears in its service list.
    IZKUResourceManager& resources = mpResourceSystem->getResourceManager();
    mpSceneLoader = required(new (kAllocBucketGeneral) ZKGSceneLoader());
    mpPhysicsComponents = required(new (kAllocBucketGeneral) ZKPhysicsComponentFactory(*mpMessageManager));
    // The rig factory is passed as a pointer because it is null when the renderer did not start.
    mpBackdropLoader = required(new (kAllocBucketGeneral) QXBackdropLoader(
        {*mpMessageManager, resources, *mpCameraMgr, *mpCameraFactory, *mpEnvironmentalMgr, mpLightRigFactory,
         *mpGameTime, *mpGUIDGeneratorB, *mpRenderSetupInfo, mErrors}));
    // What a setting cannot do without goes in here as references, by position. The optional
    // services are pointers assigned below, and some of them stay null without a renderer.
    QXSetting::Services services{*mpMessageManager,
                                 resources,
                                 *mpControllerFactories,
                                 *mpGameTime,
                                 *mpTimeProvider,
                                 *mpGUIDGeneratorB,
                                 *mpPropertyMapFactory,
                                 *mpPropertyKeyToTypeMap,
                                 *mpSceneLoader,
                                 *mpTaskSystem,
                                 *mpActionFactories,
                                 *ZKUMessageFactory::getMessageFactory(),
                                 *mpBackdropLoader,
                                 mErrors,
                                 *mpInteractions};
    // These assignments must be finished before the setting factory is made from the structure,
    // which is a local and ends with this function. Services that do not exist yet, such as
    // sounds, economy and input, reach the factory by setters.
    services.attachments = mpAttachmentMgr;
    services.meshModifiers = mpMeshModifiers;
    services.physicsWorld = mpPhysicsWorld;
    services.physics = mpPhysicsComponents;
    services.navigation = mpNavigation;
    services.behaviorStateMachines = &mpAISystem->getBehaviorStateMachineFactory();
    services.variableTables = mpVariableTables;
    services.animalRecords = &mpAISystem->getAnimalRecordFactory();
    services.reports = &mReportWriter;
    services.behaviorKit = mpBehaviorKit;
    services.waterMeshes = &mWaterMeshes;
    services.particles = mpParticleManager;
    // Still empty. loadSurfaceProperties fills it after the input root stands, and the settings
    // share this one object.
    mpSurfaces = required(new (static_cast<eAllocBucket>(13)) ZKSurfaceTypeAttributeMapper());
    services.surfaces = mpSurfaces;
    services.buildEvaluator = mpBuildEvaluator;
    services.cameras = mpCameraMgr;

    services.attentionEventReactions = &mpAISystem->getAttentionEventReactionControllerFactory();
    services.entityGroups = mpEntityGroups;
    // Tests the flag and not the pointer: a renderer that was made but could not start leaves a
    // pointer that is not null. The device and the callbacks below follow the same rule.
    services.renderer = mRendererMissing ? nullptr : mpRenderer;
    // Declares the device inside the condition, so the dirt services are made only if there is
    // one; otherwise that field keeps its default.
    if (IRALDevice* const device = mRendererMissing ? nullptr : mpRenderer->getRALDevice())
    {
        mpDirtServices = required(new (kAllocBucketGeneral) QXDirtControllerFactory::Services{
            *device, *mpGUIDGeneratorB, resources, *mpRandom, *mpRayPickerFactory, mErrors});
        services.dirt = mpDirtServices;
    }
    services.uniqueIDs = mpUniqueIDs;
    services.materialCallbacks = mRendererMissing ? nullptr : &mpRenderer->getGlobalCallbackManager();
    // Everything assigned to the structure has to stand above this line.
    mpSettingFactory = required(new (kAllocBucketGeneral) QXSettingFactory(services));

    mpJpegCompressors = required(new (kAllocBucketGeneral) ZKJpegCompressorFactory());
    // The quality and the size limit come from the instance data manager's constants, so the
    // thumbnails it keeps share one limit.
    mpThumbnailCompressor = required(new (kAllocBucketGeneral) ZKATextureCompressor(
        *mpJpegCompressors,
        ZKImageCompressionParams{QXInstanceDataManager::kThumbnailQuality, QXInstanceDataManager::kThumbnailBytes}));
    // Either borrows the texture decompressor or, when that is null, owns the replacement made
    // below. The destructor compares the two pointers to find out whether there is something of
    // its own to delete.
    mpThumbnailDecompressor = mpTextureDecompressor;
    if (mpThumbnailDecompressor == nullptr)
    {
        mpThumbnailDecompressor = required(new (kAllocBucketGeneral) QXNoDeviceTextureDecompressor());
    }
    // The save system later writes this same map to the thumbnails file, so thumbnails made in
    // play and saved ones are one set.
    mpThumbnails =
        required(new (kAllocBucketGeneral) ZKASavableTextureMap(*mpThumbnailCompressor, *mpThumbnailDecompressor));
    mpInstanceData = required(new (kAllocBucketGeneral) QXInstanceDataManager(
        resources, *mpGUIDGeneratorB, *mpMessageManager, *mpPropertyKeyToTypeMap, *mpJpegCompressors,
        *mpThumbnails, mErrors));
    // Animal templates made from now on take their thumbnails from the instance data.
    mThumbnailsHandle.set(mpInstanceData);
    // The loads need the instance data, and the instance data needs the star animals. The circle
    // is closed by the setter after both are made.
    mpStarAnimalLoads = required(new (kAllocBucketGeneral)
                                     QXFullyLoadStarAnimalFactory(resources, *mpInstanceData, *mpPropertyKeyToTypeMap));
    mpStarAnimals = required(new (kAllocBucketGeneral) QXStarAnimalInstanceDataManager(
        resources, *mpPropertyKeyToTypeMap, *mpStarAnimalLoads, mErrors, mReportWriter));
    mpInstanceData->setStarAnimals(mpStarAnimals);
    if (mRendererMissing)
    {
        // With no device there are no graphics to prepare, so settings get the simple preparer and
        // the rest of the start-up needs no special case.
        mpEntityPreparer = required(new (kAllocBucketGeneral) QXImmediateSettingEntityPreparer());
    }
    else
    {
        // Works with the graphics cache that the view renderer also uses, so graphics prepared
        // here are the ones that get drawn.
        mpEntityPreparer = required(new (QXEntityInstancePreparer::kAllocBucket) QXEntityInstancePreparer(
            *mpMessageManager, resources, *mpRenderer->getRALDevice(), *mpGraphicsCache, *mpBoundingVolumesLoader,
            *mpMeshModifierFactory, *mpAnimalGameData, mErrors, mReportWriter));
    }
}

void QXServiceLayer::createVideo()
{
    // Leaves the video and the movie player null; the destructor can pass both to destroy all the
    // same.
    if (mRendererMissing)
    {
        return;
    }
    mpVideo = required(new (kAllocBucketGeneral) ZKBink(*mpMessageManager, *mpRenderer->getRALDevice()));
    // Nothing initialises the external menus yet: the kit takes its memory hooks here.
    mpVideo->init();
    // Plays through the video object above and is therefore deleted before it.
    mpMoviePlayer =
        required(new (kAllocBucketGeneral) QXMoviePlayer(*mpMessageManager, *mpVideo, *mpUserSettings));
}

void QXServiceLayer::createFrameRenderer()
{
    if (mRendererMissing)
    {
        return;
    }
    // The frame id is a member of this class shared with the selection graphics, so both count the
    // same frames.
    mpAppRenderer = required(new (kAllocBucketGeneral) QXSimpleAppRenderer(
        *mpSettingManager, *mpMessageManager, *mpViewRenderer, *mpParticleManager, *mpRenderer, *mpUniqueIDs,
        *mpMaterialModes, *mpCameraMgr, mFrameID, mpResourceSystem->getResourceManager(), mErrors));
}

void QXServiceLayer::createRenderingSystem()
{
    if (mRendererMissing)
    {
        return;
    }
    // Takes the camera manager and the renderer's callback manager, so the destructor removes it
    // long before either goes.
    mpBumpCallback = required(new (static_cast<eAllocBucket>(41)) ZKRBumpCallback(
        *mpCameraMgr, *mpUniqueIDs, mpRenderer->getGlobalCallbackManager()));
    // The UI manager, the shadow manager and the external menus go in as pointers. The UI manager
    // is taken as it is now, so createUIManager has to have run.
    mpRenderingSystem = required(new (kAllocBucketGeneral) QXRenderingSystem(
        *mpSettingManager, *mpRenderer, *mpAppRenderer, mpUIManager, mpShadowSystem->getShadowManager(),
        mpExternalMenus, *mpUniqueIDs, *mpGameTime));
    mpFrameSkipper = required(new (kAllocBucketGeneral) QXFrameSkipper(*mpMessageManager, *mpAppRenderer));
}

// The input initializer's UI manager, with one GUI input handler per player on the input root's
// pointers, and over its GUI the players' cursor stacks.
void QXServiceLayer::createUIManager()
{
    // The window is made in createInput. Without it or the renderer no UI is built, and
    // createScreens finds no GUI and makes no screens.
    if (mRendererMissing || mpWindow == nullptr)
    {
        return;
    }
    // The picture shown where a thumbnail or editor icon has none. The loaders below use its
    // texture, so it outlives the UI manager.
    mpMissingTexture = required(new (kAllocBucketGeneral) ZKRMissingTexture(*mpRenderer->getRALDevice()));
    // The three URL loaders at the end are allocated inside the list and kept in no member: the
    // list is where they are handed over. They read from the photo system, the instance data and
    // the editor icons.
    QXUIManager::Services services{
        *mpMessageManager,
        *mpCommandRegistry,
        *mpRenderer->getRALDevice(),
        *mpRenderSetupInfo,
        mpResourceSystem->getResourceManager(),
        *mpPropertyMapFactory,
        *mpRealTime,
        *mpGameTime,
        *mpUserSettings,
        {required(new (QXUIManager::kAllocBucketUI) QXPhotoImageUrlLoader(mpPhotoSystem->getPhotoRegistry())),
         required(new (QXUIManager::kAllocBucketUI)
                      QXThumbnailImageUrlLoader(*mpInstanceData, mpMissingTexture->getTexture())),
         required(new (QXUIManager::kAllocBucketUI)
                      QXEditorIconUrlLoader(*mpEditorIcons, mpMissingTexture->getTexture()))}};
    // Both sound responders are optional; a UI without a sound manager is simply left without the
    // first.
    if (IZKSoundManager* const sound = getSoundManager())
    {
        services.guiSounds = required(new (ZKAGUISoundResponder::kAllocBucket) ZKAGUISoundResponder(
            *mpMessageManager, *sound, mpResourceSystem->getResourceManager()));
    }
    if (mpInputInitializer != nullptr)
    {
        // The input root made this responder, and the UI takes it over from it. That is one reason
        // why the input root must exist first.
        services.gameSounds = mpInputInitializer->takeGameUISoundResponder();
    }
    mpUIRenderer = required(new (QXUIManager::kAllocBucketUI) ZKGFxRendererCreator(
        *mpWindow, *mpRenderer->getRALDevice(), mpResourceSystem->getResourceManager()));
    mpGUIInputHandlerFactory = required(new (static_cast<eAllocBucket>(4)) ZKAWiiGUIInputHandlerFactory());
    if (mpInputInitializer != nullptr)
    {
        // Gathers the input root's managers, cursors, states and modes. It is a local, passed by
        // address for the construction that follows.
        QXUIManager::Pointers const pointers{mpInputInitializer->getInputMgr(), mpInputInitializer->getScreenCursors(),
                                             mpInputInitializer->getInputStates(),
                                             mpInputInitializer->getInputModeMgrs()};
        // One input handler per player, so the player count must come from the same input root as
        // the pointers.
        mpUIManager = required(new (QXUIManager::kAllocBucketUI) QXUIManager(
            services, mpGUIInputHandlerFactory, mpUIRenderer, mpInputInitializer->getNumPlayers(), &pointers));
    }
    else
    {
        // Without an input root the UI still draws, with no players and no handler factory.
        mpUIManager = required(new (QXUIManager::kAllocBucketUI) QXUIManager(services, nullptr, mpUIRenderer, 0));
    }
    if (mpUIManager != nullptr)
    {
        mReportWriter.addReportLine(mpUIManager->describe().c_str());
        // Goes first because the string tables and exporters need no more than the localiser of
        // the GUI just made.
        createLocalizedServices();
        if (IZKGUIManager* const gui = mpUIManager->getGUIManager())
        {
            mpVirtualKeyboard = required(QXVirtualKeyboardHandlerFactory().createVirtualKeyboardHandler(
                *mpMessageManager, *gui, mpResourceSystem->getResourceManager(), *mpUserSettings, mErrors));
        }
        if (mpInputInitializer != nullptr)
        {
            // The input root's frame ends with the update of this UI. The pointer leads to a
            // service that is deleted earlier, so the destructor sets it back to null.
            mpInputInitializer->setUIManager(mpUIManager);
        }
    }
}

// Over the UI's localiser: the current setting's own string tables, and the platform's exporters of
// photos and animals, which write their texts through it.
void QXServiceLayer::createLocalizedServices()
{
    // No GUI means no localiser, and then the string tables and both exporters stay null. The
    // listener manager receives the exporters as pointers for that reason.
    IZKUITextLocalizer* const texts =
        mpUIManager->getGUIManager() != nullptr ? mpUIManager->getGUIManager()->getLocalizedStringManager() : nullptr;
    if (texts == nullptr)
    {
        return;
    }
    mpSettingStringTables = required(new (kAllocBucketGeneral) ZKASettingStringTables(
        *mpMessageManager, *texts, *mpCurrentSettingData, mErrors));
    // The exporter factories are temporaries; what they create is kept and later deleted by this
    // class.
    mpPhotoExporter = required(QXPhotoExporterFactory().createExporter(*texts));
    mpAnimalExporter = required(QXAnimalExporterFactory().createExporter(
        getResourceSystem(), *mpInstanceData, *mpThumbnailDecompressor, *mpAnimalGameData, *texts, *mpGUIDGeneratorA,
        *mpGUIDGeneratorB));
}

// The screen flow, started in the main menu, and the screens over the UI manager's GUI.
void QXServiceLayer::createScreens()
{
    // Covers both a missing UI manager and a UI manager without a GUI. In either case there are no
    // screens and no state machine.
    IZKGUIManager* const gui = mpUIManager != nullptr ? mpUIManager->getGUIManager() : nullptr;
    if (gui == nullptr)
    {
        return;
    }
    // Made by a static function of its factory, and returned to the factory's matching function in
    // the destructor instead of being deleted.
    mpGUIStateMachine = required(QXGUIStateMachineFactory::createGUIStateMachine(*mpMessageManager));
    // A local whose address goes into the list below. It ends with this function, so the listener
    // manager may read it only while it is being constructed.
    ZKULocale const locale(mpUserSettings->getLocale().getToken().getStr().c_str());
    // Filled by position, with several services in more than one place: the economy, the animal
    // data, the task system and the save system each appear under different roles. Check the order
    // of the structure before adding or moving an entry, since neighbouring pointers can be
    // mistaken for each other.
    mpListenerManager = required(new (QXGUIStateMachine::kAllocBucket) QXGUIListenerManager(
        {*mpMessageManager, *gui, mpResourceSystem->getResourceManager(), *mpInstanceData,
         mpSaveGameSystem->getIndex(), *mpSaveGameSystem, *mpGUIStateMachine, *mpRandom, mErrors, *mpEconomy,
         *mpAnimalGameData, mpAnimalGameData->getCurrentFamily(), mpVirtualKeyboard, mpPhotoFreeze, mpGraphicsCache,
         mpMorphDescLoader, mpViewRenderer, mpRenderer != nullptr ? mpRenderer->getRALDevice() : nullptr,
         &mpEconomy->getUnlockManager(), &mpEconomy->getNewManager(), mpTaskSystem, &locale, mpAnimalGameData,
         mpCurrentSettingData, &mpInputInitializer->getParameterizedLoader(), &mpSaveGameSystem->getTutorialShown(),
         mpAnimalGenerator, mpSettingManager, getSoundManager(), mpEntityPreparer, mpPropertyKeyToTypeMap, mpZooData, mpSaveGameSystem,
         mpPhotoSystem, mpPhotoExporter, mpEntityGroups, mpAnimalExporter, mpEconomy, mpTaskSystem}));
    mReportWriter.addReportLine(mpListenerManager->describeWaiting().c_str());
    // The viewed animal's voice performances, one at a time, played out on the GUI's frames.
    mpVocalPerformances = required(new (QXInputInitializer::kAllocBucket)
                                       QXGUIAnimalViewVocalPerformanceController(*mpMessageManager, *mpGameTime, 1));
    if (mpUIManager != nullptr)
    {
        // From now on the UI manager calls it on its frames. The destructor takes it off the list
        // before deleting it.
        mpUIManager->addGUIUpdateReceiver(mpVocalPerformances);
    }
}

void QXServiceLayer::createSoundPlayer()
{
    if (mpSound == nullptr)
    {
        return;
    }
    // Draws on most of the sound side: the manager, the remotes' motors, the emitters and their
    // factory. It is shut down and deleted before those are touched.
    mpSoundPlayer = required(new (kAllocBucketGeneral) QXSoundPlayer(
        *mpMessageManager, mpResourceSystem->getResourceManager(), mpSound->getSoundManager(),
        mpSound->getRemoteMotors(), *mpSoundEmitters, *mpSoundEmitterFactory, *mpGUIDGeneratorB, *mpRealTime,
        *mpCameraMgr, *mpCurrentSettingData));
    mpSoundContacts = required(new (kAllocBucketGeneral) QXSoundContactMgr(
        *mpMessageManager, mpSound->getSoundManager(), *mpSoundEmitters, *mpSettingManager, *mpRealTime, mErrors));
    // Works between the sizes 0 and 900, with one of the game's remotes per input device. It needs
    // the force feedback, so this function runs after createInput.
    mpBuildSounds = required(new (kAllocBucketGeneral) QXCumulativeEntitySizeSoundPlayer(
        *mpMessageManager, mpSound->getSoundManager(), *mpForceFeedback, 0.0f, 900.0f,
        ZKStringToken("Play_Build_Object"), ZKStringToken("Build_Size"), SAL::getInstance()->getNumInputDevices()));
}

void QXServiceLayer::createBuildMode()
{
    // Both build services depend on slot matching; without it neither is made.
    if (mpSlotMatcher == nullptr)
    {
        return;
    }
    // The handler changes placed entities through the attachment and setting managers and asks the
    // matcher which items fit. All of them outlive it.
    mpBuildModeHandler = required(new (kAllocBucketGeneral) QXBuildModeHandler(
        {*mpMessageManager, mpResourceSystem->getResourceManager().getPropertyMapCache(), *mpAttachmentMgr,
         *mpSettingManager, *mpInstanceData, *mpViewRenderer, *mpGameTime},
        *mpSlotMatcher, mErrors));
    mpBuildAllSlots = required(new (kAllocBucketGeneral) QXBuildAllBuildSlots(*mpMessageManager, *mpSettingManager));
}

void QXServiceLayer::createSelection()
{
    if (mRendererMissing)
    {
        return;
    }
    // Shares the frame id with the frame renderer. The listener below takes both this object and
    // the selection factory, and so is deleted first.
    mpMultiSelectionGraphics = required(new (kAllocBucketGeneral) ZKEntityMultiSelectionGraphics(mFrameID));
    mpSelectionFactory = required(new (kAllocBucketGeneral) ZKEntitySelectionFactory(
        *mpMessageManager, mpResourceSystem->getResourceManager(), *mpUniqueIDs, *mpMaterialModes,
        *mpViewRenderer, *mpGameTime, *mpMeshModifiers, mErrors));
    mpSelectionListener = required(new (kAllocBucketGeneral) QXBuildEntitySelectionListener(
        *mpMessageManager, *mpSettingManager, *mpSelectionFactory, *mpMultiSelectionGraphics,
        *mpRenderer->getRALDevice(), *mpCameraMgr, mErrors));
}

void QXServiceLayer::createExternalMenus()
{
    if (mRendererMissing)
    {
        return;
    }
    mpExternalMenus = required(new (kAllocBucketGeneral) QXExternalMenuController());
    // Comes from the platform's factory and is stored without a test, because a platform may offer
    // no such menu. The constructor adds it to the controller at its very end.
    mpHomeMenu = mFactoryFactory.createExternalMenu(*mpMessageManager, mpResourceSystem->getResourceManager(),
                                                    *mpRealTime, *mpUserSettings, *mpRenderer);
}

// The XML loaders, the raw-data loaders and the XML savers, then the keys only data declares, read
// with those loaders.
void QXServiceLayer::createPropertyServices()
{
    // The registrars stay members and are not temporaries like the action and comparison ones. The
    // property registry below relies on the loaders they bring, so they come first and are deleted
    // after it.
    mpLoaderRegistrarXML = required(mServiceFactory.createLoaderRegistrarXML(
        mpResourceSystem->getXMLPropertyLoaderManager(), mpResourceSystem->getResourceManager(),
        *mpMessageManager, *ZKUMessageFactory::getMessageFactory(), *mpPropertyMapFactory, *mpSettingManager,
        *mpPredicateFactory, *mpRandom, *mpGUIDGeneratorB, *mpRealTime));
    // The render device is a handle here as well. It is still empty, so raw data that needs the
    // device must not be loaded before the constructor's end.
    mpLoaderRegistrarBinary = required(new (kAllocBucketGeneral) QXLoaderRegistrarBinary(
        mpResourceSystem->getBinaryPropertyLoaderManager(), mRenderDeviceHandle, *mpByteSwizzler, mErrors));
    mpSaverRegistrarXML = required(mServiceFactory.createSaverRegistrarXML(
        mpResourceSystem->getPropertyMapSaverXML(), *ZKUMessageTypeManager::getMessageTypeManager(),
        *mpUserSettings, *mpByteSwizzler));
    // Not passed through required: null can mean that the key package was unreadable, which is
    // missing content and ends start-up with a report, not with the fatal message.
    mpPropertyRegistry =
        mServiceFactory.createPropertyRegistry(*mpMessageManager, *mpResourceSystem, *mpPropertyKeyToTypeMap,
                                               mpResourceSystem->getResourceManager(), mErrors);
    // Adds to the flag and never clears it, so an earlier failure survives a successful registry.
    mContentMissing = mContentMissing || mpPropertyRegistry == nullptr;
}

QXServiceLayer::~QXServiceLayer()
{
    // The order below follows who uses whom, not the reverse of construction. A service goes
    // before those it holds references to, and static pointers and handles are emptied before
    // their targets. When adding a service, place its line above everything it was constructed
    // with.
    ZKRDefaultMaterial::clear();
    // Water meshes of a load that never completed hold materials of the renderer.
    mWaterMeshes.clear();
    // The first of two sweeps. It frees what only the default material and unfinished loads were
    // holding; the exhibit's own resources are still in use and go in the second.
    mpResourceSystem->getResourceManager().evictUnusedResources();
    // Goes first because it holds pointers to nearly all the services that take part in a frame.
    destroy(mpGame);
    destroy(mpMoviePlayer);
    destroy(mpVideo);
    destroy(mpBuildAllSlots);
    destroy(mpBuildModeHandler);
    destroy(mpAutomationSystem);
    // The frame skipper and the rendering system both hold the frame renderer, which is deleted
    // further down.
    destroy(mpFrameSkipper);
    destroy(mpRenderingSystem);
    destroy(mpBumpCallback);
    // Holds the two services deleted after it.
    destroy(mpSelectionListener);
    destroy(mpSelectionFactory);
    destroy(mpMultiSelectionGraphics);
    if (mpSoundPlayer != nullptr)
    {
        // Stops playing while the sound manager and the emitters still stand; the deletion follows
        // as a separate step.
        mpSoundPlayer->shutdown();
    }
    destroy(mpSoundPlayer);
    destroy(mpBuildSounds);
    destroy(mpSoundContacts);
    if (mpInputInitializer != nullptr)
    {
        // The input root outlives the UI manager by a few lines and must not be left with a
        // pointer to it.
        mpInputInitializer->setUIManager(nullptr);
    }
    // The keyboard, the exporters and the string tables write through the GUI or its localiser, so
    // they go before the UI manager that owns it.
    destroy(mpVirtualKeyboard);
    destroy(mpAnimalExporter);
    destroy(mpPhotoExporter);
    destroy(mpSettingStringTables);
    if (mpUIManager != nullptr && mpVocalPerformances != nullptr)
    {
        // Both pointers are tested because the screens are made only with a GUI. Removal must
        // precede the deletion on the next line.
        mpUIManager->removeGUIUpdateReceiver(mpVocalPerformances);
    }
    destroy(mpVocalPerformances);
    destroy(mpUIManager);
    // Used by the UI manager up to its own deletion, as are the missing texture and the UI
    // renderer.
    destroy(mpGUIInputHandlerFactory);
    destroy(mpMissingTexture);
    destroy(mpUIRenderer);
    // The flag it points to belongs to the input root, so the static pointer is emptied before
    // that object goes.
    ZKPhysicsCollisionUtilities::setEnableFlag(nullptr);
    destroy(mpInputInitializer);
    // The two touch services were given to the input root or work beside it, and the current
    // setting data served it, so they follow it.
    destroy(mpAnimalWorldTouch);
    destroy(mpWorldTouchFactory);
    destroy(mpCurrentSettingData);
    destroy(mpInputConfigurerFactory);
    // Deleted after the sounds and the input that rumble through it, and before the sound services
    // it was built on.
    destroy(mpForceFeedback);
    destroy(mpForceFeedbackFactory);
    destroy(mpWindow);
    // The templates go back through their factory while it stands.
    mpAnimalGameData->destroyAnimalTemplates();
    // The factory can go now that no template is left to return to it.
    destroy(mpAnimalTemplateFactory);
    destroy(mpAnimalFamilyFactory);
    // The family factory used its unlock and new managers, and the setting factory was given a
    // pointer to it. No setting is loaded between here and the manager's end.
    destroy(mpEconomy);
    destroy(mpCollisionGroups);
    destroy(mpParticleSweeper);
    // The registry before the registrars whose loaders it read with.
    destroy(mpPropertyRegistry);
    destroy(mpSaverRegistrarXML);
    destroy(mpLoaderRegistrarBinary);
    destroy(mpLoaderRegistrarXML);
    destroy(mpAppRenderer);
    destroy(mpConstraintFactory);
    // It refers to the setting manager, as the census below does, so both leave before that
    // manager.
    destroy(mpCameraSwitcher);
    destroy(mpZooData);
    destroy(mpSettingLoadListener);
    destroy(mpSettingCensus);
    // Systems still playing hold their materials; they go with the setting, so that its teardown
    // lets go of their textures while the device that made them stands.
    if (mpParticleManager != nullptr)
    {
        // Must happen before the setting manager is deleted and while the renderer, which owns
        // this manager, still exists.
        mpParticleManager->clear();
    }
    // Takes the current setting apart at once, while everything it used stands.
    destroy(mpSettingManager);
    // The setting's sound attachments hand their emitters back, and their deactivation sounds play,
    // while the emitters and the sound manager stand.
    destroy(mpSound);
    // Had to wait for the setting manager, which held it among its updateables.
    destroy(mpParticleCensus);
    // Holds the state machine, the save system, the photo system and the entity preparer, all
    // deleted after it.
    destroy(mpListenerManager);
    // Given back to the factory that made it. The helper destroy is not used here, so the member
    // is set to null by hand on the next line.
    QXGUIStateMachineFactory::destroyGUIStateMachine(mpGUIStateMachine);
    mpGUIStateMachine = nullptr;
    // Uses the serializer inside the save system and so goes first.
    destroy(mpGameState);
    destroy(mpSaveGameSystem);
    // The save system held a pointer to it for saving and describing the play time.
    destroy(mpPlayTime);
    // The icons, the thumbnail generator and the photo system take their pictures through the
    // screenshot generator, which is therefore the last of this group.
    destroy(mpEditorIcons);
    destroy(mpThumbnailGenerator);
    destroy(mpPhotoFreeze);
    destroy(mpPhotoSystem);
    destroy(mpScreenShots);
    destroy(mpEntityPreparer);
    // The animals' own models and textures go with the exhibit's, below.
    if (mpGraphicsCache != nullptr)
    {
        // Emptied here so that the sweep below finds the animals' graphics unused. The cache
        // object itself stays until the view renderer, which refers to it, is gone.
        mpGraphicsCache->clear();
    }
    // Templates and their factory hold this handle; it is emptied before the object behind it is
    // deleted.
    mThumbnailsHandle.set(nullptr);
    destroy(mpInstanceData);
    destroy(mpStarAnimals);
    destroy(mpStarAnimalLoads);
    destroy(mpThumbnails);
    // Deletes the decompressor only when it is the stand-by made without a device. If both
    // pointers are equal, the object is deleted once, further down. The test works only while
    // neither pointer has been set to null, so it must stay above that line.
    if (mpThumbnailDecompressor != mpTextureDecompressor)
    {
        destroy(mpThumbnailDecompressor);
    }
    destroy(mpThumbnailCompressor);
    destroy(mpJpegCompressors);
    // Its services include the surfaces, backdrop loader, physics components and scene loader,
    // which follow it.
    destroy(mpSettingFactory);
    destroy(mpSurfaces);
    destroy(mpBackdropLoader);
    destroy(mpPhysicsComponents);
    destroy(mpSceneLoader);
    destroy(mpMapCachePopulator);
    // The exhibit's models and materials are unused now: they go while the renderer stands, and so
    // do the textures that cached descriptions name.
    mpResourceSystem->getResourceManager().getPropertyMapCache().clearCache();
    // The second sweep, made after the settings, the instances and the cached maps have let go of
    // their resources and before the texture factory and the renderer are deleted.
    mpResourceSystem->getResourceManager().evictUnusedResources();
    // Uses the JPEG decompressor on the next line and the texture factory, so it goes before both.
    destroy(mpTextureDecompressor);
    destroy(mpJpegDecompressor);
    destroy(mpEntityGroups);
    // The evaluator was built on the matcher.
    destroy(mpBuildEvaluator);
    destroy(mpSlotMatcher);
    // Refers to the action and comparison factories and the constants, which are deleted later.
    destroy(mpTaskSystem);
    destroy(mpAnimalGenerator);
    destroy(mpAnimalGameData);
    // After the saved entities above, whose sound attachments hand their emitters back to it.
    destroy(mpSoundEmitters);
    // The emitter manager above was made with this factory.
    destroy(mpSoundEmitterFactory);
    destroy(mpTokenConstants);
    destroy(mpNamer);
    destroy(mpMorphDescLoader);
    destroy(mpControllerFactories);
    destroy(mpVariableTables);
    destroy(mpAttachmentMgr);
    // Made with the scheduler and the view renderer, both of which go after it; the dirt services
    // below hold a reference to it.
    destroy(mpRayPickerFactory);
    destroy(mpDirtServices);
    destroy(mpCacheScheduler);
    // The handler passes messages on to the timer, so it leaves the bus first.
    destroy(mpDelayTimerHandler);
    destroy(mpDelayTimer);
    // Works with the renderer's callback manager and the material modes and must not outlast them.
    destroy(mpShadowSystem);
    destroy(mpCameraFactory);
    destroy(mpCameraMgr);
    destroy(mpEnvironmentalMgr);
    // The entity models go before the service their mesh modifiers leave.
    destroy(mpViewRenderer);
    destroy(mpGraphicsCache);
    destroy(mpMeshModifiers);
    destroy(mpHomeMenu);
    // Goes after the home menu it lists; the rendering system that used the controller was deleted
    // near the top.
    destroy(mpExternalMenus);
    // Makes textures on the renderer's device, so it cannot outlive the renderer.
    destroy(mpTextureFactory);
    // The renderer deletes the particle manager with itself; this member merely pointed at it.
    mpParticleManager = nullptr;
    ZKRParticleErrors::setHandler(nullptr);
    destroy(mpRenderer);
    // The texture loader made with the renderer was given this allocator, so it is kept until the
    // renderer is gone.
    destroy(mpMemoryAllocator);
    destroy(mpMemoryAllocatorFactory);
    destroy(mpMaterialModes);
    destroy(mpConsoleListener);
    destroy(mpCommandRegistry);
    destroy(mpInteractions);
    destroy(mpPropertyMapFactory);
    // From here the rule services go from user to used: the AI system, its action maps, the
    // builders, the containers, then the factories.
    destroy(mpAISystem);
    destroy(mpActionMaps);
    destroy(mpContainerBuilders);
    destroy(mpContainerFactory);
    destroy(mpComparisonFactories);
    // The comparison factories were given this tracker and are deleted by now.
    destroy(mpHandFeeding);
    destroy(mpActionFactories);
    ZKHavokPhysicsWorld::setSingleton(nullptr);
    if (mpNavigation != nullptr)
    {
        // Shut down while the physics world it was initialised with still stands.
        mpNavigation->shutdown();
    }
    destroy(mpNavigation);
    destroy(mpBehaviorKit);
    destroy(mpRadialForce);
    // The predicate factory keeps this handle for longer than the world exists, so it is emptied
    // first.
    mPhysicsWorldHandle.set(nullptr);
    destroy(mpPhysicsWorld);
    destroy(mpStoryManager);
    destroy(mpUniqueIDs);
    // Last of the physics: it stops the kit and frees the skinned meshes' pool.
    destroy(mpPhysicsKit);
    destroy(mpScreenCursorFactory);
    destroy(mpRenderSetupInfo);
    destroy(mpErrorDisplayer);
    // The system before the factory whose serialisation objects it uses.
    destroy(mpResourceSystem);
    destroy(mpResourceSystemFactory);
    // The converter table of the resource system refers to it, and to the random source and the
    // key map, so these go after the system.
    destroy(mpPredicateFactory);
    destroy(mpRandom);
    destroy(mpPropertyKeyToTypeMap);
    destroy(mpMeshModifierFactory);
    // The mesh modifier factory above was its last user here. The time provider follows once both
    // clocks are gone.
    destroy(mpGameTime);
    destroy(mpBoundingVolumesLoader);
    destroy(mpTimeFormatter);
    destroy(mpRealTime);
    destroy(mpTimeProvider);
    destroy(mpMessageRegistry);
    destroy(mpByteSwizzler);
    destroy(mpStartupSummary);
    // The prototypes hold property maps, which must go before the pools that hold their values.
    ZKUMessageFactory::shutdown();
    // The handler points at a member of this object, so the static pointer is emptied before the
    // type manager shuts down.
    ZKUMessageTypeManager::setErrorHandler(nullptr);
    ZKUMessageTypeManager::shutdown();
    // The global pointer goes before the object it names.
    IZKUMessageHandler::setMessageManager(nullptr);
    destroy(mpMessageManager);
    destroy(mpGUIDGeneratorC);
    destroy(mpGUIDGeneratorB);
    destroy(mpGUIDGeneratorA);
    // The setter goes before the pool it had installed as the current allocator.
    destroy(mpXMLAllocatorSetter);
    destroy(mpXMLPool);

    // No property value, map or message is used after this.
    ZKPropertyMapFactory::clearEmptyPropertyMap();
    // Must come after the empty map has been cleared above, and after the message prototypes,
    // since both may hold values from these pools.
    destroy(mpPropertyValuePools);
    destroy(mpPropertyMapPool);
    IZKPropertyMapAllocator::sSingleton = nullptr;
    // Was created from the user settings and so goes before them.
    destroy(mpMemoryQuery);
    destroy(mpUserSettings);
    // With the file layer after it, this ends the destructor as the constructor began: files can
    // be read until the last two lines.
    destroy(mpOpticalDisc);
    destroy(mpServiceProvider);
}

bool QXServiceLayer::createRenderer()
{
    unsigned int result = 0;
    // The result is a second output beside the pointer. A renderer can come back that did not
    // start, and it stays in the member so that the destructor deletes it.
    mpRenderer = mServiceFactory.createAndInitRenderer(
        *mpMessageManager, mpResourceSystem->getResourceManager(), *mpUniqueIDs, *mpGameTime, *mpUserSettings,
        *mpRenderSetupInfo, *mpMemoryAllocator, result, *mpMaterialModes, *mpResourceSystem, mErrors);
    if (mpRenderer != nullptr && !RALFailed(result))
    {
        if (IRALDevice* const device = mpRenderer->getRALDevice())
        {
            // The console device compresses textures with the engine's block codec.
            if (auto* const console = dynamic_cast<RALDeviceWii*>(device))
            {
                // Lends the device a member of this class, so the device must not be used after
                // this object.
                console->setCodecFactory(&mCodecs);
            }
            // Made only on this path. A texture factory that is null therefore tells later code
            // that there is no usable device.
            mpTextureFactory = required(new (static_cast<eAllocBucket>(41)) ZKRTextureFactory(*device));
        }
        writeDefaultMaterialLine();
        return true;
    }
    // Separates the two failures in the report: nothing was made, or something was made that did
    // not start and has a result code.
    if (mpRenderer == nullptr)
    {
        mReportWriter.addReportLine("The renderer could not be made.");
        return false;
    }
    // Large enough: with eight hexadecimal digits the text takes 49 characters and the terminator
    // makes 50.
    char line[64];
    std::snprintf(line, sizeof line, "The renderer could not start (result 0x%X).", result);
    mReportWriter.addReportLine(line);
    return false;
}

void QXServiceLayer::registerResourceTypes()
{
    // The rig factory is handed to the resource manager together with its loader, and the
    // destructor has no line for it.
    if (mpLightRigFactory != nullptr)
    {
        mpResourceSystem->getResourceManager().registerResourceType(
            ZKRLightRig::getStaticResourceType(),
            new (ZKRLightRigLoader::kAllocBucket) ZKRLightRigLoader(mErrors), mpLightRigFactory);
    }
    // Loader and factory are allocated in the call and handed over. This type needs no device, so
    // it is registered with or without a renderer.
    mpResourceSystem->getResourceManager().registerResourceType(
        IZKRMorphSpace::getStaticResourceType(),
        new (ZKRMorphSpaceLoader::kAllocBucket)
            ZKRMorphSpaceLoader(mpResourceSystem->getPropertyMapLoaderMaster(), mErrors),
        new (ZKRMorphSpaceLoader::kAllocBucket) ZKUTemplatedResourceFactory<ZKRMorphSpace>);
}

void QXServiceLayer::writeDefaultMaterialLine()
{
    IZKRMaterial const* const material = ZKRDefaultMaterial::get();
    // Silent when there is nothing to name: a default material that failed to load has already
    // been reported by the service factory.
    if (material == nullptr || material->getEffect() == nullptr)
    {
        return;
    }
    ZKString name;
    // The names are converted because the %s in the line below takes char strings.
    name.convert(material->getResourceName().getStr().c_str());
    ZKString effect;
    effect.convert(material->getEffect()->getResourceName().getStr().c_str());
    ZKString line;
    line.printf("Default material: %s, effect %s", name.c_str(), effect.c_str());
    mReportWriter.addReportLine(line.c_str());
}

void QXServiceLayer::prepareSaveGames()
{
    // The game state has the save files checked first; missing ones are created once the game runs.
    // When all were there it has gone on at once, and the saved user settings load. Until the main
    // menu loads or starts a zoo, the game stands new.
    if (!mContentMissing)
    {
        mpMessageManager->dispatchMessage(ZKUStringTokenMessage(ZKAMsg::PrepareSaveData, ZKStringToken()));
        // Looks at the state directly after the message, so it sees only a check that finished
        // within the dispatch. When files are still to be created, the state has not advanced and
        // the user settings are not loaded here.
        if (mpGameState->getState() == ZKAGameState::kStoryStateAdvanced)
        {
            mpMessageManager->dispatchMessage(ZKUMessage(QXMessageTypes::LoadSavedUserSettings));
        }
    }
    // Runs whether or not content or save files were there, so the zoo and the tasks are never
    // left without a loaded state.
    loadNewGame();
}

void QXServiceLayer::loadNewGame()
{
    // An empty map stands for a save with nothing in it: loading from it gives the zoo and the
    // tasks their state for a new game along the same path as a real load.
    ZKURefCountedPtr<IZKPropertyMap> const nothingSaved(
        mpPropertyMapFactory->createPropertyMap(kAllocBucketGeneral));
    // Does not stop the program when no map can be made; the zoo and the tasks then keep the state
    // they were constructed with.
    if (nothingSaved)
    {
        mpZooData->loadFromPropertyMap(*nothingSaved, 0);
        mpTaskSystem->loadFromPropertyMap(*nothingSaved, 0);
    }
}

IZKControllerFactoryManager& QXServiceLayer::getControllerFactories() const
{
    return *mpControllerFactories;
}

IQXAppRenderer* QXServiceLayer::getAppRenderer() const
{
    // Null when the renderer did not start, unlike the accessors around it, which return
    // references to services that are always made.
    return mpAppRenderer;
}

IZKRMorphDescLoader const& QXServiceLayer::getMorphDescLoader() const
{
    return *mpMorphDescLoader;
}

IZKAResourceSystem& QXServiceLayer::getResourceSystem() const
{
    return *mpResourceSystem;
}

IZKGBoundingVolumesLoader const& QXServiceLayer::getBoundingVolumesLoader() const
{
    return *mpBoundingVolumesLoader;
}

// Joins the wait to the missing-content flag. The answer is true only if this wait and the earlier
// ones succeeded; callers in the constructor can ignore it, because the flag keeps it.
bool QXServiceLayer::waitForContent()
{
    // Once content is missing start-up ends: nothing more is waited for, and reported, again.
    mContentMissing = mContentMissing || !mpResourceSystem->waitUntilPreGameResourcesAreLoaded();
    return !mContentMissing;
}

// The input root, on the window the remotes point at (the render target's size).
void QXServiceLayer::createInput()
{
    mpWindow = required(new (QXInputInitializer::kAllocBucket) ZKAWindow());
    ZKWindowCreator creator;
    // Each side falls back by itself: a width of 0 with a height of 480 gives 640 by 480. The
    // structure was filled from the user settings even if the renderer did not start.
    int const width = mpRenderSetupInfo->width != 0 ? static_cast<int>(mpRenderSetupInfo->width) : 640;
    int const height = mpRenderSetupInfo->height != 0 ? static_cast<int>(mpRenderSetupInfo->height) : 480;
    mpWindow->init(creator, width, height, false, ZKUnicodeString());
    IZKUResourceManager& resources = mpResourceSystem->getResourceManager();
    // Rumble plays as the sound kit's motion events on the remotes, unless the settings ask for none.
    mpForceFeedbackFactory = required(mFactoryFactory.createForceFeedbackManagerFactory(
        mpSound->getSoundManager(), mpUserSettings->getForceFeedbackFlag()));
    // Runs on the game time, so rumble follows the pause of the simulation.
    mpForceFeedback = required(mpForceFeedbackFactory->create(*mpMessageManager, resources, *mpGUIDGeneratorA, *mpGameTime));
    mpInputConfigurerFactory = required(mFactoryFactory.createInputConfigurerFactory(*mpMessageManager));
    // Gives other services the current setting without a reference to the manager itself; the
    // string tables, sound player and play time use it later.
    mpCurrentSettingData =
        required(new (kAllocBucketGeneral) QXCurrentSettingData(*mpSettingManager, *mpInstanceData, resources));
    // The texture factory and frame renderer go in as pointers because both are null without a
    // renderer. The photos, thumbnails and editor icons below all share this one generator.
    mpScreenShots = required(
        new (kAllocBucketGeneral) QXScreenShotGenerator(mpTextureFactory, mpAppRenderer, *mpSettingManager, mErrors));
    mpPhotoSystem = required(new (kAllocBucketGeneral) QXPhotoSystem(
        *mpScreenShots, *mpMessageManager, *mpGUIDGeneratorB, *mpThumbnailDecompressor, resources));
    mpPhotoFreeze = required(new (kAllocBucketGeneral) QXGUIPhotoFreezeMode(*mpMessageManager, *mpDelayTimer));
    mpThumbnailGenerator =
        required(new (kAllocBucketGeneral) QXThumbnailGenerator(*mpScreenShots, *mpMessageManager));
    mpEditorIcons = required(new (QXEditorIcons::kAllocBucket) QXEditorIcons(*mpScreenShots));
    // The fixed part is filled by position, the optional part by name below. Both must be complete
    // before the input root is constructed from it.
    QXInputInitializer::Services inputServices{resources, *mpMessageManager, *ZKUMessageFactory::getMessageFactory(),
                                               *mpWindow, *mpRenderSetupInfo, *mpGameTime, *mpGUIDGeneratorA,
                                               mReportWriter, *mpSettingManager, *mpForceFeedback,
                                               *mpInputConfigurerFactory, *mpPropertyKeyToTypeMap,
                                               *mpCurrentSettingData, SAL::getInstance()->getNumInputDevices(),
                                               mStartupArgs.getAutomate(), mpCameraMgr};
    inputServices.rayPickers = mpRayPickerFactory;
    inputServices.errors = &mErrors;
    inputServices.constraints = mpConstraintFactory;
    inputServices.sound = getSoundManager();
    inputServices.soundEmitters = mpSoundEmitters;
    inputServices.meshModifiers = mpMeshModifiers;
    inputServices.surfaces = mpSurfaces;
    inputServices.symptoms = &mpSettingManager->getSymptomManagerMap();
    // Both touch services stay members of this class. The input root gets only the factory,
    // through the assignment that follows.
    mpWorldTouchFactory = required(
        new (QXInputInitializer::kAllocBucket) QXWorldTouchFactoryWii(*mpSettingManager, resources, *mpMessageManager));
    mpAnimalWorldTouch = required(new (QXInputInitializer::kAllocBucket)
                                      QXAnimalWorldTouchHandler(*mpMessageManager, *mpSettingManager, *mpPhysicsWorld, mpSurfaces));
    inputServices.worldTouches = mpWorldTouchFactory;
    inputServices.delays = mpDelayTimer;
    // Asks for a new group each time it runs, and it runs once, so the bubbles have a group to
    // themselves.
    inputServices.bubbleGroup = mpCollisionGroups->createCollisionGroup();
    inputServices.builds = mpBuildEvaluator;
    // Constructed once the whole structure is filled; a service assigned after this line would
    // come too late for its set-up.
    mpInputInitializer =
        required(new (QXInputInitializer::kAllocBucket) QXInputInitializer(inputServices));
    // The first player's pointer and buttons drive the stage-view camera.
    if (mpInputInitializer->getNumPlayers() > 0)
    {
        // A reference into the input root itself. The handlers below keep it, which works because
        // the same root adopts them.
        IIALInputState const& pointer = mpInputInitializer->getInputState(0);
        // Allocated in the call and adopted by the input root, so there are no members for these
        // handlers and no lines in the destructor.
        mpInputInitializer->adoptStageViewHandlers(
            new (QXInputInitializer::kAllocBucket)
                QXCameraStageViewPanner(pointer, *mpCameraMgr, *mpMessageManager),
            new (QXInputInitializer::kAllocBucket)
                QXCameraStageViewZoomer(pointer, *mpCameraMgr, *mpRenderSetupInfo, *mpMessageManager));
        mpInputInitializer->adoptEditorRotator(new (QXInputInitializer::kAllocBucket) QXCameraAnimalEditorRotator(
            *mpCameraMgr, pointer, *mpMessageManager, ZKPropertyMapFactory(), *mpRenderSetupInfo));
        // Its pad flies the free camera in the basic modes, while the camera switcher is in debug.
        mpInputInitializer->adoptBasicModesHandler(new (QXInputInitializer::kAllocBucket) QXCameraInputHandler(
            *mpCameraMgr, *mpCameraSwitcher, new (QXInputInitializer::kAllocBucket) ZKACameraInputStateGamepad(),
            pointer));
    }
    // The physics configuration the input root loads says whether bodies caught inside others are
    // removed.
    ZKPhysicsCollisionUtilities::setEnableFlag(mpInputInitializer->getPenetrationKillFlag());
    // The 24 is part of the text and is not counted anywhere, so it has to be changed by hand when
    // the number of data maps changes.
    std::string const line =
        "Input handlers: data maps loaded: " + std::to_string(mpInputInitializer->getDataMapsLoaded()) + " of 24";
    mReportWriter.addReportLine(line.c_str());
}

IZKPropertyMapPredicateFactory const& QXServiceLayer::getPredicateFactory() const
{
    return *mpPredicateFactory;
}

// Read once, whole: the surfaces' maps are changed in place by the settings' overrides.
void QXServiceLayer::loadSurfaceProperties()
{
    ZKURefCountedPtr<IZKPropertyMap> const data = mpResourceSystem->getResourceManager().loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Scripts/SurfaceProperties.xml"), true, IZKPropertyMap::getStaticResourceType());
    // Missing data is reported and start-up goes on. The null is still passed to the mapper below,
    // which then has no properties to give.
    if (!data)
    {
        mErrors.report("Scripts/SurfaceProperties.xml: missing or unreadable; surfaces have no sounds or effects");
    }
    // The second argument is the input root's handler for overrides, through which a setting can
    // change these maps while it is loaded.
    mpSurfaces->setSurfaceProps(data, mpInputInitializer->getParameterizationHandler());
}

void QXServiceLayer::writeWaitingLine(char const* kind, char const* names)
{
    // The empty text means that nothing is waiting, and no line is written. The pointer itself
    // must not be null.
    if (*names == '\0')
    {
        return;
    }
    ZKString line;
    // With the kind "Controllers" the line begins "Controllers without a factory until their
    // services exist:" and ends with the names.
    line.printf("%s without a factory until their services exist: %s", kind, names);
    mReportWriter.addReportLine(line.c_str());
}

void QXServiceLayer::writeStartupSummary()
{
    // The registry is null when its package could not be read. The summary is still written in
    // that case, with 0 keys.
    unsigned int const keys = mpPropertyRegistry != nullptr ? mpPropertyRegistry->getDeclaredKeyCount() : 0;
    // Uses the summary object that is deleted at the end of this function, so it may run only
    // once. The two calls in createAndRunGame lie on separate paths.
    mReportWriter.addReportLine(
        mpStartupSummary
            ->describe(mpResourceSystemFactory->getResourceEventStats(), keys, mErrors.getReportCount())
            .c_str());
    // Start-up is told once; the game's later bundles are not its business.
    destroy(mpStartupSummary);
}

void QXServiceLayer::createGame()
{
    // Collects the services that take part in a frame. They are pointers, and getSoundManager or
    // the build services may give null, so this structure says what exists and not what must.
    QXGame::FrameSteps steps;
    steps.attachmentMgr = mpAttachmentMgr;
    steps.environmentalMgr = mpEnvironmentalMgr;
    steps.settingMgr = mpSettingManager;
    steps.physicsWorld = mpPhysicsWorld;
    steps.taskSystem = mpTaskSystem;
    steps.cameraMgr = mpCameraMgr;
    steps.delayTimer = mpDelayTimer;
    steps.meshTransformModifier = mpMeshModifiers;
    // One object in two roles: it draws the normal frame and also what is drawn during a pause.
    steps.renderingSystem = mpRenderingSystem;
    steps.pausedDrawing = mpRenderingSystem;
    steps.particleMgr = mpParticleManager;
    steps.soundContactMgr = mpSoundContacts;
    steps.soundPlayer = mpSoundPlayer;
    steps.cumulativeSizeSoundPlayer = mpBuildSounds;
    steps.soundMgr = getSoundManager();
    steps.soundEmitterMgr = mpSoundEmitters;
    steps.inputInitializer = mpInputInitializer;
    steps.renderer = mpRenderer;
    // Receives the start time taken in the middle of the constructor, and both clocks, so it can
    // tell play from pause.
    mpGame = required(new (kAllocBucketGeneral)
                          QXGame(mStartupArgs, *mpRealTime, *mpGameTime, mpResourceSystem, mStartTime,
                                 *mpAutomationSystem, *mpPropertyMapFactory, steps, mpStoryManager));
}

int QXServiceLayer::createAndRunGame()
{
    // Tested first, because createGame and the frame steps assume a renderer. The reason was
    // reported when the renderer failed.
    if (mRendererMissing)
    {
        return 1;
    }
    // Packages failed during construction. The summary is written here because it is the record of
    // what was requested and what arrived.
    if (mContentMissing)
    {
        writeStartupSummary();
        return 1;
    }
    createGame();
    // May request further packages, which is why another wait follows before the game is allowed
    // to run.
    mpGame->onStartupCompletion(*mpUserSettings);
    bool const complete = waitForContent();
    // Written before the result is tested, so that it appears for a failed start as well as a good
    // one.
    writeStartupSummary();
    if (!complete)
    {
        return 1;
    }
    // Returns when the game ends. The result is 0 only on this path; each failure above gives 1.
    mpGame->run();
    return 0;
}
