#pragma once
#include "core/math/ZKPointerHandle.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "game/app/QXReportErrorHandler.h"
#include "game/app/QXResourceRegistrar.h"
#include "game/tools/QXDirtControllerFactory.h"
#include "physics/havok/ZKWaterMeshExtractor.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/ZKUCodecFactory.h"

class IQXAppRenderer;
class IQXAutomationSystem;
class IQXServiceFactory;
class IZKAResourceSystem;
class ISALMemoryAllocator;
class ISALMemoryAllocatorFactory;
class ISALReportWriter;
class IZKByteSwizzler;
class IZKExternalMenu;
class IZKGBoundingVolumesLoader;
class IZKControllerFactoryManager;
class IZKFactoryFactory;
class IZKImageDecompressor;
class IZKTextureDecompressor;
class IZKMemoryQuery;
class IZKPropertyMapPredicateFactory;
class IZKSettingManager;
class IZKStoryManager;
class IZKPropertyMapAllocator;
class IZKRMorphDescLoader;
class IZKRTextureFactory;
class IZKSoundManager;
class IZKUMessageHandler;
class IZKUXMLAllocator;
class QXExternalMenuController;
class QXControllerFactoryManager;
class QXEntityAttachmentMgr;
class QXEnvironmentalMgr;
class QXGame;
class QXEconomyManager;
class QXAnimalFamilyFactory;
class QXAnimalGameData;
class QXAnimalInstanceGenerator;
class QXAnimalTemplateFactory;
class QXNamer;
class IZKThumbnailManager;
class QXInputInitializer;
class QXCurrentSettingData;
class ZKPlayTime;
class IZKUForceFeedbackManager;
class IZKUForceFeedbackManagerFactory;
class IZKUInputConfigurerFactory;
class QXUIManager;
class IZKAGUIInputHandlerFactory;
class ZKGFxRendererCreator;
class ZKAWindow;
class ZKSoundEmitterFactory;
class ZKSoundEmitterManager;
class QXCameraFactory;
class QXCameraMgr;
class QXInteractionManager;
class QXCameraSwitcher;
class QXBackdropLoader;
class QXInstanceDataManager;
class QXFullyLoadStarAnimalFactory;
class QXStarAnimalInstanceDataManager;
class QXSaveGameSystem;
class ZKAGameState;
class QXPhotoSystem;
class QXGUIPhotoFreezeMode;
class QXThumbnailGenerator;
class ZKRMissingTexture;
class QXScreenShotGenerator;
class QXEditorIcons;
class IQXAnimalExporter;
class IZKPhotoExporter;
class ZKASettingStringTables;
class IZKVirtualKeyboardHandler;
class QXZooData;
class QXSettingFactory;
class QXSettingLoadListener;
class QXSettingManager;
class QXSettingCensus;
class IQXSettingEntityPreparer;
class QXEntityInstanceGraphicsCache;
class QXMeshTransformModifierFactory;
class QXGUIListenerManager;
class QXGUIAnimalViewVocalPerformanceController;
class QXGUIStateMachine;
class ZKASavableTextureMap;
class ZKATextureCompressor;
class ZKGSceneLoader;
class ZKHavokCollisionGroupFactory;
class ZKHavokManager;
class ZKAScreenCursorFactory;
class ZKHavokBehaviorKit;
class ZKHavokPhysicsWorld;
class ZKHavokRadialForceApplier;
class ZKHavokConstraintFactory;
class ZKNavigationManager;
class ZKPhysicsComponentFactory;
class ZKJpegCompressorFactory;
class IZKTextureDecompressor;
class QXFrameSkipper;
class QXLoaderRegistrarBinary;
class QXLoaderRegistrarXML;
class QXMessageRegistrationManager;
class QXMoviePlayer;
class QXRenderingSystem;
class QXSimpleAppRenderer;
class QXSaverRegistrarXML;
class QXShadowSystem;
class QXSoundPlayer;
class QXSoundServices;
class ZKEntityMultiSelectionGraphics;
class ZKEntitySelectionFactory;
class QXStartupSummary;
class QXStartupArgs;
class QXTimeHandler;
class WiiOpticalDisc;
class ZKAGameUserSettings;
class ZKBink;
class ZKADelayTimer;
class QXWorldTouchFactoryWii;
class QXAnimalWorldTouchHandler;
class ZKADelayTimerMessageHandler;
class ZKAResourceSystem;
class ZKAResourceSystemFactory;
class ZKATaskSystem;
class QXBuildEntitySelectionListener;
class QXBuildEvaluator;
class QXBuildAllBuildSlots;
class QXBuildModeHandler;
class QXEntitySlotMatcher;
class IZKHavokPhysicsWorld;
class ZKAEntityGroupIDMapper;
class ZKATokenConstants;
class ZKActionFactoryManager;
class ZKComparisonActionContainerFactory;
class IZKComparisonActionContainerBuilderFactory;
class IZKVariableTableFactory;
class JVRAISystem;
class JVRHandFeedingTracker;
class ZKActionMapFactory;
class ZKComparisonFactoryManager;
class ZKGBoundingVolumesLoader;
class ZKPropertyKeyRegistry;
class ZKPropertyMapFactory;
class QXPropertyMapPredicateFactory;
class ZKSurfaceTypeAttributeMapper;
class QXSoundContactMgr;
class QXCumulativeEntitySizeSoundPlayer;
class ZKEntityMeshTransformModifier;
class ZKEntityRendererRayPickerFactory;
class ZKRoundRobinScheduler;
class ZKViewRenderer;
class ZKTimeFormatter;
class ZKTimeProvider;
class ZKUCommandRegistry;
class ZKUConsoleInputEventListener;
class ZKFullscreenErrorDisplayer;
class ZKUGUIDGenerator;
class ZKUTimekeeper;
class ZKURandom;
class ZKRMaterialModeManager;
class ZKRMorphDescLoader;
class ZKRBumpCallback;
class ZKRParticleManager;
class ZKDirectionalParticleSweeper;
class QXParticleCensus;
class ZKRRenderer;
class ZKRLightRigFactory;
class ZKRTextureFactory;
class ZKUUniqueID;
struct RALSetupInfo;
class QXPropertyMapCachePopulator;
class ZKServiceProvider;
class ZKUXMLAllocatorSingletonSetter;

// The composition root: builds every engine and game service from the two factories, in one fixed
// order, and runs the game. All four arguments outlive it; it owns every service it makes and
// destroys them in reverse.
class QXServiceLayer
{
public:
    QXServiceLayer(QXStartupArgs& startupArgs, ISALReportWriter& reportWriter,
                   IZKFactoryFactory& factoryFactory, IQXServiceFactory& serviceFactory);
    ~QXServiceLayer();
    QXServiceLayer(QXServiceLayer const&) = delete;
    QXServiceLayer& operator=(QXServiceLayer const&) = delete;

    // Builds the game and runs it; returns 0 when the game ends, 1 without running it when start-up
    // content could not be read (the reports name what).
    int createAndRunGame();

    IZKUMessageHandler& getMessageHandler() const { return *mpMessageManager; }
    ZKUTimekeeper& getRealTime() const { return *mpRealTime; }
    ZKADelayTimer& getDelayTimer() const { return *mpDelayTimer; }
    QXInputInitializer& getInputInitializer() const { return *mpInputInitializer; }
    QXTimeHandler& getGameTime() const { return *mpGameTime; }
    ZKAGameUserSettings const& getUserSettings() const { return *mpUserSettings; }
    // Null until createAndRunGame.
    QXGame* getGame() const { return mpGame; }
    ZKPropertyKeyToTypeMap const& getPropertyKeyToTypeMap() const { return *mpPropertyKeyToTypeMap; }
    IZKGBoundingVolumesLoader const& getBoundingVolumesLoader() const;
    IZKAResourceSystem& getResourceSystem() const;
    ZKATokenConstants const& getTokenConstants() const { return *mpTokenConstants; }
    ZKActionFactoryManager& getActionFactories() const { return *mpActionFactories; }
    ZKComparisonFactoryManager& getComparisonFactories() const { return *mpComparisonFactories; }
    IZKControllerFactoryManager& getControllerFactories() const;
    ZKEntityDataSourceRegistry& getDataSourceRegistry() { return mDataSourceRegistry; }
    IZKStoryManager& getStoryManager() const { return *mpStoryManager; }
    ZKATaskSystem& getTaskSystem() const { return *mpTaskSystem; }
    // Build mode's slot matcher and evaluator.
    QXEntitySlotMatcher& getSlotMatcher() const { return *mpSlotMatcher; }
    // Builds the predicates data names, the game's kinds among them.
    IZKPropertyMapPredicateFactory const& getPredicateFactory() const;
    QXBuildEvaluator& getBuildEvaluator() const { return *mpBuildEvaluator; }
    // Refreshes the cached ray picks, one per update.
    ZKRoundRobinScheduler& getCacheScheduler() const { return *mpCacheScheduler; }
    // Updated once a frame in the game loop's mesh-transform step.
    ZKEntityMeshTransformModifier& getMeshTransformModifier() const { return *mpMeshModifiers; }
    ZKViewRenderer& getViewRenderer() const { return *mpViewRenderer; }
    ZKEntityRendererRayPickerFactory& getRayPickerFactory() const { return *mpRayPickerFactory; }
    // Updated once a frame in the game loop's "attachmgr" step.
    QXEntityAttachmentMgr& getAttachmentMgr() const { return *mpAttachmentMgr; }
    ZKSurfaceTypeAttributeMapper const& getSurfaceMapper() const { return *mpSurfaces; }
    // Updated once a frame in the game loop's "envmgr" step.
    QXEnvironmentalMgr& getEnvironmentalMgr() const { return *mpEnvironmentalMgr; }
    // The data errors reported so far.
    unsigned int getReportCount() const { return mErrors.getReportCount(); }
    // False once a start-up package could not be read.
    bool isStartupContentComplete() const { return !mContentMissing; }
    // Null when it could not be made; start-up then ends.
    ZKRRenderer* getRenderer() const { return mpRenderer; }
    ZKRMaterialModeManager& getMaterialModeManager() const { return *mpMaterialModes; }
    // Null without a renderer; its shadow manager is null without shadow maps.
    QXShadowSystem* getShadowSystem() const { return mpShadowSystem; }
    // Handed to the game's instance preparers once they exist.
    IZKRMorphDescLoader const& getMorphDescLoader() const;
    // Null when there is no renderer to draw it.
    QXExternalMenuController* getExternalMenus() const { return mpExternalMenus; }
    // Null without a renderer, whose light manager the rigs light through.
    ZKRLightRigFactory* getLightRigFactory() const { return mpLightRigFactory; }
    QXSettingManager& getSettingManager() const { return *mpSettingManager; }
    ZKHavokPhysicsWorld& getPhysicsWorld() const { return *mpPhysicsWorld; }
    ZKNavigationManager& getNavigation() const { return *mpNavigation; }
    QXSettingLoadListener& getSettingLoadListener() const { return *mpSettingLoadListener; }
    QXSaveGameSystem& getSaveGameSystem() const { return *mpSaveGameSystem; }
    ZKAGameState const& getGameState() const { return *mpGameState; }
    QXPhotoSystem& getPhotoSystem() const { return *mpPhotoSystem; }
    QXGUIPhotoFreezeMode& getPhotoFreeze() const { return *mpPhotoFreeze; }
    QXScreenShotGenerator& getScreenShotGenerator() const { return *mpScreenShots; }
    QXEditorIcons& getEditorIcons() const { return *mpEditorIcons; }
    // Null without the UI's text localiser.
    IZKPhotoExporter* getPhotoExporter() const { return mpPhotoExporter; }
    IQXAnimalExporter* getAnimalExporter() const { return mpAnimalExporter; }
    // Null without the UI manager.
    IZKVirtualKeyboardHandler* getVirtualKeyboard() const { return mpVirtualKeyboard; }
    QXZooData& getZooData() const { return *mpZooData; }
    QXCameraMgr& getCameraMgr() const { return *mpCameraMgr; }
    QXCameraFactory& getCameraFactory() const { return *mpCameraFactory; }
    ZKUGUIDGenerator& getGUIDGeneratorB() const { return *mpGUIDGeneratorB; }
    ZKUUniqueID& getUniqueIDs() const { return *mpUniqueIDs; }
    QXCameraSwitcher& getCameraSwitcher() const { return *mpCameraSwitcher; }
    // The constraints the pointer pins held entities with.
    ZKHavokConstraintFactory& getConstraintFactory() const { return *mpConstraintFactory; }
    QXEconomyManager& getEconomy() const { return *mpEconomy; }
    QXInstanceDataManager& getInstanceData() const { return *mpInstanceData; }
    // The groups of entity descriptions that favourites and inventories name.
    ZKAEntityGroupIDMapper& getEntityGroups() const { return *mpEntityGroups; }
    // The animal families, their templates and new animals; the zoo save reads and writes the
    // families' state through the game data.
    QXAnimalGameData& getAnimalGameData() const { return *mpAnimalGameData; }
    QXAnimalInstanceGenerator& getAnimalInstanceGenerator() const { return *mpAnimalGenerator; }
    // Null without a renderer.
    ZKEntitySelectionFactory* getSelectionFactory() const { return mpSelectionFactory; }
    // The sound manager the game loop's "updatesoundmgr" step runs; null when it could not be made.
    IZKSoundManager* getSoundManager() const;
    ZKSoundEmitterManager& getSoundEmitterManager() const { return *mpSoundEmitters; }
    // The game's frame renderer; null without a renderer.
    IQXAppRenderer* getAppRenderer() const;
    // Null without a renderer.
    QXUIManager* getUIManager() const { return mpUIManager; }
    // The per-instance graphics of the setting's animals; the view renderer draws them.
    QXEntityInstanceGraphicsCache& getGraphicsCache() const { return *mpGraphicsCache; }
    // The screens' listeners and their shared helpers; null without a GUI.
    QXGUIListenerManager* getListenerManager() const { return mpListenerManager; }
    QXGUIAnimalViewVocalPerformanceController* getVocalPerformances() const { return mpVocalPerformances; }
    IQXSettingEntityPreparer& getEntityPreparer() const { return *mpEntityPreparer; }

private:
    void createGame();
    // Waits for the content requested so far; false, with the resource system's report, when a
    // package could not be read, now or before.
    bool waitForContent();
    void createPropertyServices();
    // The resource types whose loaders take the services' own objects: light rigs and morph spaces.
    void registerResourceTypes();
    // Checks the save files and reads the player's settings; the game stands new.
    void prepareSaveGames();
    // Loads the zoo data and the task system as a new game does, with nothing saved.
    void loadNewGame();
    // False, with a report line, when the renderer cannot be made or started.
    bool createRenderer();
    // One information line naming the default material and its effect, when one is installed.
    void writeDefaultMaterialLine();
    // The external menus draw with the renderer: made only when it stands.
    void createExternalMenus();
    // The video draws on the render device: it and the movie player are made only when it stands.
    void createVideo();
    void createAISystem(IQXServiceFactory& serviceFactory);
    // The instance data, the thumbnails they keep and the backdrop loader the settings use.
    void createSettingServices();
    void createFrameRenderer();
    // The bump callback, the rendering system and the frame skipper, after the frame renderer.
    void createRenderingSystem();
    // The selection stores, their factory and listener; none without a renderer.
    void createScreens();
    void createSoundPlayer();
    void createSelection();
    // The build and delete modes and the shared build logic; nothing without the slot matcher.
    void createBuildMode();
    void createUIManager();
    // The current setting's string tables and the exporters, over the GUI manager's localiser.
    void createLocalizedServices();
    // One information line naming the kinds whose factories wait for services not built yet; it is
    // no error and not counted as a report.
    void createInput();
    void loadSurfaceProperties();
    // The family and template factories join the animal game data, which then reads the user
    // settings' manifests and says in one information line what it found.
    void createAnimalFamilies();
    void writeWaitingLine(char const* kind, char const* names);
    // Writes the start-up summary line once, then drops the listener that gathered it.
    void writeStartupSummary();

    IZKFactoryFactory& mFactoryFactory;
    QXStartupArgs& mStartupArgs;
    ISALReportWriter& mReportWriter;
    IQXServiceFactory& mServiceFactory;
    // The time the system services started, in milliseconds; the autoplay limit counts from it.
    unsigned int mStartTime = 0;
    // Late-bound: services built before these exist read them through the handles, filled at the
    // end of construction. The render device's texture factory stays empty without a renderer.
    ZKPointerHandle<IZKSettingManager> mSettingManagerHandle;
    ZKPointerHandle<IZKRTextureFactory> mRenderDeviceHandle;
    // The physics world, for the predicate factory made before it.
    ZKPointerHandle<IZKHavokPhysicsWorld> mPhysicsWorldHandle;
    // The instance data manager's thumbnails, for the animal templates; empty until it stands.
    ZKPointerHandle<IZKThumbnailManager> mThumbnailsHandle;

    // Every data error of the running program goes to the report writer.
    QXReportErrorHandler mErrors;
    ZKServiceProvider* mpServiceProvider = nullptr;
    WiiOpticalDisc* mpOpticalDisc = nullptr;
    ZKAGameUserSettings* mpUserSettings = nullptr;
    IZKMemoryQuery* mpMemoryQuery = nullptr;
    ZKPropertyValue::ScopedPropertyValuePoolManager* mpPropertyValuePools = nullptr;
    IZKPropertyMapAllocator* mpPropertyMapPool = nullptr;
    IZKUXMLAllocator* mpXMLPool = nullptr;
    ZKUXMLAllocatorSingletonSetter* mpXMLAllocatorSetter = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorA = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorB = nullptr;
    ZKUGUIDGenerator* mpGUIDGeneratorC = nullptr;
    IZKUMessageHandler* mpMessageManager = nullptr;
    QXStartupSummary* mpStartupSummary = nullptr;
    IZKByteSwizzler* mpByteSwizzler = nullptr;
    QXMessageRegistrationManager* mpMessageRegistry = nullptr;
    ZKTimeProvider* mpTimeProvider = nullptr;
    QXTimeHandler* mpGameTime = nullptr;
    ZKUTimekeeper* mpRealTime = nullptr;
    ZKTimeFormatter* mpTimeFormatter = nullptr;
    ZKGBoundingVolumesLoader* mpBoundingVolumesLoader = nullptr;
    ZKPropertyKeyToTypeMap* mpPropertyKeyToTypeMap = nullptr;
    ZKURandom* mpRandom = nullptr;
    QXPropertyMapPredicateFactory* mpPredicateFactory = nullptr;
    ZKSurfaceTypeAttributeMapper* mpSurfaces = nullptr;
    QXSoundContactMgr* mpSoundContacts = nullptr;
    QXCumulativeEntitySizeSoundPlayer* mpBuildSounds = nullptr;
    // The water meshes of the scenes loaded for the next setting; the registrar's render models
    // hand them over.
    ZKWaterMeshExtractor mWaterMeshes;
    // Registers the resource types, so it outlives the resource system.
    QXResourceRegistrar mResourceRegistrar;
    ZKAResourceSystemFactory* mpResourceSystemFactory = nullptr;
    ZKAResourceSystem* mpResourceSystem = nullptr;
    ZKFullscreenErrorDisplayer* mpErrorDisplayer = nullptr;
    RALSetupInfo* mpRenderSetupInfo = nullptr;
    ZKAScreenCursorFactory* mpScreenCursorFactory = nullptr;
    ZKHavokManager* mpPhysicsKit = nullptr;
    ZKUUniqueID* mpUniqueIDs = nullptr;
    ZKHavokPhysicsWorld* mpPhysicsWorld = nullptr;
    ZKHavokRadialForceApplier* mpRadialForce = nullptr;
    ZKHavokConstraintFactory* mpConstraintFactory = nullptr;
    ZKNavigationManager* mpNavigation = nullptr;
    ZKHavokBehaviorKit* mpBehaviorKit = nullptr;
    ZKHavokCollisionGroupFactory* mpCollisionGroups = nullptr;
    ZKPhysicsComponentFactory* mpPhysicsComponents = nullptr;
    ZKActionFactoryManager* mpActionFactories = nullptr;
    IZKStoryManager* mpStoryManager = nullptr;
    ZKComparisonFactoryManager* mpComparisonFactories = nullptr;
    ZKComparisonActionContainerFactory* mpContainerFactory = nullptr;
    IZKComparisonActionContainerBuilderFactory* mpContainerBuilders = nullptr;
    ZKActionMapFactory* mpActionMaps = nullptr;
    JVRAISystem* mpAISystem = nullptr;
    IZKVariableTableFactory* mpVariableTables = nullptr;
    JVRHandFeedingTracker* mpHandFeeding = nullptr;
    ZKPropertyMapFactory* mpPropertyMapFactory = nullptr;
    // The interactions between entities, one table for every setting.
    QXInteractionManager* mpInteractions = nullptr;
    ZKUCommandRegistry* mpCommandRegistry = nullptr;
    ZKUConsoleInputEventListener* mpConsoleListener = nullptr;
    ZKRMaterialModeManager* mpMaterialModes = nullptr;
    ISALMemoryAllocatorFactory* mpMemoryAllocatorFactory = nullptr;
    ISALMemoryAllocator* mpMemoryAllocator = nullptr;
    // The render device's texture codecs; it outlives the renderer.
    ZKUCodecFactory mCodecs;
    ZKRRenderer* mpRenderer = nullptr;
    // The renderer's; null without a renderer.
    ZKRParticleManager* mpParticleManager = nullptr;
    // Textures on the renderer's device, for the services that make them; null without a renderer.
    ZKRTextureFactory* mpTextureFactory = nullptr;
    QXExternalMenuController* mpExternalMenus = nullptr;
    IZKExternalMenu* mpHomeMenu = nullptr;
    QXSoundServices* mpSound = nullptr;
    ZKSoundEmitterFactory* mpSoundEmitterFactory = nullptr;
    // Updated in the game loop's "soundemittermanager" step.
    ZKSoundEmitterManager* mpSoundEmitters = nullptr;
    // Updated in the game loop's "soundplayer" step.
    QXSoundPlayer* mpSoundPlayer = nullptr;
    // Owned by the resource manager once registered as the light rigs' factory.
    ZKRLightRigFactory* mpLightRigFactory = nullptr;
    ZKEntityMeshTransformModifier* mpMeshModifiers = nullptr;
    ZKViewRenderer* mpViewRenderer = nullptr;
    QXEntityInstanceGraphicsCache* mpGraphicsCache = nullptr;
    // Handed to the attachment meshes of instances.
    QXMeshTransformModifierFactory* mpMeshModifierFactory = nullptr;
    QXEnvironmentalMgr* mpEnvironmentalMgr = nullptr;
    QXCameraMgr* mpCameraMgr = nullptr;
    QXCameraFactory* mpCameraFactory = nullptr;
    QXShadowSystem* mpShadowSystem = nullptr;
    ZKADelayTimer* mpDelayTimer = nullptr;
    ZKADelayTimerMessageHandler* mpDelayTimerHandler = nullptr;
    ZKRoundRobinScheduler* mpCacheScheduler = nullptr;
    ZKEntityRendererRayPickerFactory* mpRayPickerFactory = nullptr;
    // What the animals' dirt controllers work with; null without a render device.
    QXDirtControllerFactory::Services* mpDirtServices = nullptr;
    QXEntityAttachmentMgr* mpAttachmentMgr = nullptr;
    QXControllerFactoryManager* mpControllerFactories = nullptr;
    ZKRMorphDescLoader* mpMorphDescLoader = nullptr;
    QXNamer* mpNamer = nullptr;
    ZKATokenConstants* mpTokenConstants = nullptr;
    QXAnimalGameData* mpAnimalGameData = nullptr;
    QXAnimalInstanceGenerator* mpAnimalGenerator = nullptr;
    ZKEntityDataSourceRegistry mDataSourceRegistry;
    ZKATaskSystem* mpTaskSystem = nullptr;
    QXEntitySlotMatcher* mpSlotMatcher = nullptr;
    QXBuildEvaluator* mpBuildEvaluator = nullptr;
    QXBuildModeHandler* mpBuildModeHandler = nullptr;
    QXBuildAllBuildSlots* mpBuildAllSlots = nullptr;
    // The groups of entity descriptions that favourites and inventories name.
    ZKAEntityGroupIDMapper* mpEntityGroups = nullptr;
    ZKEntityMultiSelectionGraphics* mpMultiSelectionGraphics = nullptr;
    ZKEntitySelectionFactory* mpSelectionFactory = nullptr;
    QXBuildEntitySelectionListener* mpSelectionListener = nullptr;
    IZKImageDecompressor* mpJpegDecompressor = nullptr;
    // Null without a texture factory.
    IZKTextureDecompressor* mpTextureDecompressor = nullptr;
    ZKGSceneLoader* mpSceneLoader = nullptr;
    QXBackdropLoader* mpBackdropLoader = nullptr;
    QXSettingFactory* mpSettingFactory = nullptr;
    ZKJpegCompressorFactory* mpJpegCompressors = nullptr;
    ZKATextureCompressor* mpThumbnailCompressor = nullptr;
    // The render device's decompressor, or one that makes nothing without a device.
    IZKTextureDecompressor* mpThumbnailDecompressor = nullptr;
    ZKASavableTextureMap* mpThumbnails = nullptr;
    QXInstanceDataManager* mpInstanceData = nullptr;
    QXFullyLoadStarAnimalFactory* mpStarAnimalLoads = nullptr;
    QXStarAnimalInstanceDataManager* mpStarAnimals = nullptr;
    // The animals' own preparer over the graphics cache; without a renderer one that prepares nothing.
    IQXSettingEntityPreparer* mpEntityPreparer = nullptr;
    QXSettingManager* mpSettingManager = nullptr;
    QXSettingCensus* mpSettingCensus = nullptr;
    QXParticleCensus* mpParticleCensus = nullptr;
    ZKDirectionalParticleSweeper* mpParticleSweeper = nullptr;
    QXSettingLoadListener* mpSettingLoadListener = nullptr;
    QXZooData* mpZooData = nullptr;
    ZKPlayTime* mpPlayTime = nullptr;
    QXSaveGameSystem* mpSaveGameSystem = nullptr;
    ZKAGameState* mpGameState = nullptr;
    QXGUIStateMachine* mpGUIStateMachine = nullptr;
    QXGUIListenerManager* mpListenerManager = nullptr;
    QXGUIAnimalViewVocalPerformanceController* mpVocalPerformances = nullptr;
    // Made before the input root; the photo system outlives the save system, which saves its photos.
    QXScreenShotGenerator* mpScreenShots = nullptr;
    QXPhotoSystem* mpPhotoSystem = nullptr;
    QXGUIPhotoFreezeMode* mpPhotoFreeze = nullptr;
    QXThumbnailGenerator* mpThumbnailGenerator = nullptr;
    QXEditorIcons* mpEditorIcons = nullptr;
    // Made over the UI's text localiser once the UI manager stands.
    IZKPhotoExporter* mpPhotoExporter = nullptr;
    // Null without a GUI manager's localiser.
    ZKASettingStringTables* mpSettingStringTables = nullptr;
    IQXAnimalExporter* mpAnimalExporter = nullptr;
    IZKVirtualKeyboardHandler* mpVirtualKeyboard = nullptr;
    // The placeholder of thumbnails movies ask for and the game has not got.
    ZKRMissingTexture* mpMissingTexture = nullptr;
    QXPropertyMapCachePopulator* mpMapCachePopulator = nullptr;
    QXCameraSwitcher* mpCameraSwitcher = nullptr;
    // The frame renderer, the bump callback, the rendering system and the frame skipper draw with
    // the renderer: made only when it stands.
    QXSimpleAppRenderer* mpAppRenderer = nullptr;
    QXLoaderRegistrarXML* mpLoaderRegistrarXML = nullptr;
    QXLoaderRegistrarBinary* mpLoaderRegistrarBinary = nullptr;
    QXSaverRegistrarXML* mpSaverRegistrarXML = nullptr;
    ZKPropertyKeyRegistry* mpPropertyRegistry = nullptr;
    QXEconomyManager* mpEconomy = nullptr;
    QXAnimalFamilyFactory* mpAnimalFamilyFactory = nullptr;
    QXAnimalTemplateFactory* mpAnimalTemplateFactory = nullptr;
    ZKAWindow* mpWindow = nullptr;
    // The remote's gestures for the touch handlers, and the animals' touches on the world.
    QXWorldTouchFactoryWii* mpWorldTouchFactory = nullptr;
    QXAnimalWorldTouchHandler* mpAnimalWorldTouch = nullptr;
    QXInputInitializer* mpInputInitializer = nullptr;
    // The rumble manager the input root's handlers drive, and the factories of it and of the remotes'
    // configurer.
    IZKUForceFeedbackManagerFactory* mpForceFeedbackFactory = nullptr;
    IZKUForceFeedbackManager* mpForceFeedback = nullptr;
    IZKUInputConfigurerFactory* mpInputConfigurerFactory = nullptr;
    // The current setting's data, for the tools' per-setting overrides.
    QXCurrentSettingData* mpCurrentSettingData = nullptr;
    ZKGFxRendererCreator* mpUIRenderer = nullptr;
    QXUIManager* mpUIManager = nullptr;
    IZKAGUIInputHandlerFactory* mpGUIInputHandlerFactory = nullptr;
    ZKRBumpCallback* mpBumpCallback = nullptr;
    QXRenderingSystem* mpRenderingSystem = nullptr;
    QXFrameSkipper* mpFrameSkipper = nullptr;
    IQXAutomationSystem* mpAutomationSystem = nullptr;
    ZKBink* mpVideo = nullptr;
    QXMoviePlayer* mpMoviePlayer = nullptr;
    QXGame* mpGame = nullptr;
    // The frame renderer counts the frames here; the selection graphics read it.
    int mFrameID = 0;
    bool mContentMissing = false;
    bool mRendererMissing = false;
};
