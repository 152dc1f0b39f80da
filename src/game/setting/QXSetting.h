#pragma once
#include "game/tools/QXDirtControllerFactory.h"
#include "property/value/IZKPropertyMap.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKEntityTypeCache.h"
#include "entity/controller/ZKEnabler.h"
#include "game/entity/QXControllerManager.h"
#include "game/setting/IQXSetting.h"
#include "game/setting/IQXSettingFactory.h"
#include "game/setting/QXCurrentSettingData.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"

#include <cstddef>
#include <memory>

class IJVRAISubControllerFactory;
class IJVRBehaviorStateMachineFactory;
class ISALReportWriter;
class IZKActionFactoryManager;
class IZKAnimalRecordFactory;
class IZKSoundEmitterFactory;
class IZKSoundEmitterManager;
class IZKSoundManager;
class IZKVariableTableFactory;
class IZKBehaviorKit;
class JVRPerceptionControllerFactory;
class IJVRAISubControllerFactory;

class JVREmotionControllerFactory;
class JVRWorldTouchListener;
class ZKInteractableEntityFinderOperator;
class JVRPerformanceControllerFactory;
class ZKRRenderer;
class ZKWorldToScreenCalculator;
class JVRPerformancePointManager;
class IZKInteractionManager;
class QXInteractionController;
class QXHavokFactory;
class ZKHavokBehavioralAttachmentManager;
class IZKControllerFactoryManager;
class IZKEntityAttachmentMgr;
class IZKErrorHandler;
class IZKPhysicsComponentFactory;
class IZKTimeProvider;
class IZKUGUIDGenerator;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKUResourceManager;
class QXAttachmentSetManager;
class QXBackdropLoader;
class QXBackdropMgr;
class QXBuildEscapeHandler;
class QXBuildEvaluator;
class QXBuildSlotRegistry;
class QXEconomyManager;
class QXEntitiesInWaterManager;
class QXEntityFactory;
class QXEntityInstanceDataCopier;
class QXEntityMeshModifierHelpersLoader;
class QXHavokFactory;
class QXEntityMgr;
class QXEntitySpawner;
class QXInputInitializer;
class QXInstanceCappedEntityManager;
class QXNavRepRemover;
class QXPhysicsMessageHandler;
class QXToolPlaneObjectPusher;
class IZKRCameraMgr;
class QXSettingPlayModes;
class QXUnlockDataHelper;
class QXWaterOcclusionMaterialCallback;
class ZKADirectedMessageMapper;
class ZKATaskSystem;
class ZKEntityMeshTransformModifier;
class ZKEntityTeleporter;
class ZKGSceneLoader;
class ZKHavokCollisionManager;
class ZKHavokEntityActionFactory;
class ZKHavokPhysicsWorld;
class IZKRayPickedBodyInfoCache;
class ZKHavokRayPickedBodyInfoCache;
class ZKHavokWorldRayCast;
class ZKNavigationManager;
class ZKParticleEventTriggerer;
class ZKRParticleManager;
class ZKSurfaceTypeAttributeMapper;
class ZKPhysicsShapePool;
class ZKWater;
class ZKWaterMeshExtractor;
class ZKPropertyMapFactory;
class ZKRGlobalCallbackManager;
class ZKUTimekeeper;
class ZKUUniqueID;
class ZKAEntityGroupIDMapper;
class ZKRRenderer;
class ZKWorldToScreenCalculator;

// One loaded place: it owns what lives only while the place is loaded (the entity factory and
// manager, the controller manager and the controller factories registered for it, the backdrops,
// instance caps, the teleporter, the water marks and occlusion) and takes it apart in four phases
// before it is deleted: the services first (phase 0), then the controllers (1) and the entities (2),
// each over as many calls as their managers need, then what the entities used (3).
//
// With a physics world it also owns its water (volumes from the entities' fluid bodies, surfaces from
// the scenes' water meshes), its physics shape pool (updated first every frame), the physics-kit
// factory, the collision manager, built with the collision layers, and the two ray casts (the cursor's keeps its picked bodies in a cache emptied every frame); with a
// navigation manager it hands the manager its entities and itself at load completion, updates it
// every frame and purges its graph when the place is taken apart. With the attachment manager its
// entity manager makes the attachments its entities describe (particle systems, existence-state
// responses and, given the sounds, sound emitters through the engine's factories, once the
// renderer's particle manager stands) and saves
// entities into the place's instance data through the instance-data copier. Given the input root,
// it resets the root's entity trackers when its load completes.
//
// Given build mode's evaluator it keeps a build-slot registry, whose caches follow its slots, and
// reports its slots when its load completes; taking it apart makes the slot matcher gather its
// candidates again for the next place.
//
// It turns the physics messages into impulses and, with a physics world and the game's cameras,
// pushes loose objects out from before the tool plane every frame, sparing those a player carries.
//
// Its interaction controller turns the interaction messages into entries of the game's table.
//
// Its build escape handler, made once its own entities stand, keeps animals out of what is built
// over them.
//
// Waiting places, absent until their subsystems stand: the GUI game operators (screens). The animal
// world-touch handler is the service layer's, one for the run.
class QXSetting : public IQXSetting
{
public:
    // Services that outlive settings; the setting factory keeps them. Those of unbuilt subsystems
    // are null.
    struct Services
    {
        IZKUMessageHandler& bus;
        IZKUResourceManager& resources;
        IZKControllerFactoryManager& controllerFactories;
        ZKUTimekeeper const& gameTime;
        // Times the deletion slices of the controller and entity managers.
        IZKTimeProvider const& clock;
        IZKUGUIDGenerator& guids;
        ZKPropertyMapFactory& maps;
        ZKPropertyKeyToTypeMap const& keyTypes;
        ZKGSceneLoader const& scenes;
        ZKATaskSystem& tasks;
        IZKActionFactoryManager& actions;
        IZKUMessageFactory& messages;
        QXBackdropLoader& backdrops;
        IZKErrorHandler& errors;
        // The game's one interaction table; each place's controller fills it and empties it on leaving.
        IZKInteractionManager& interactions;
        IZKEntityAttachmentMgr* attachments = nullptr;
        // Drives the effects entities play as their meshes deform; null: none are made.
        ZKEntityMeshTransformModifier* meshModifiers = nullptr;
        // Both null without a renderer: there is no water occlusion then.
        ZKUUniqueID* uniqueIDs = nullptr;
        ZKRGlobalCallbackManager* materialCallbacks = nullptr;
        // Null without physics: no bodies, collision manager or ray casts then.
        ZKHavokPhysicsWorld* physicsWorld = nullptr;
        IZKPhysicsComponentFactory* physics = nullptr;
        ZKNavigationManager* navigation = nullptr;
        // The animal AI: its behaviour state machines, variable tables and state report lines.
        IJVRBehaviorStateMachineFactory* behaviorStateMachines = nullptr;
        IZKVariableTableFactory* variableTables = nullptr;
        IZKAnimalRecordFactory* animalRecords = nullptr;
        ISALReportWriter* reports = nullptr;
        // Null without the animation kit: entities then get no behaviour component. Used only with
        // a physics world.
        IZKBehaviorKit* behaviorKit = nullptr;
        // The screens' unlock data helper is made over it; set once the economy stands.
        QXEconomyManager* economy = nullptr;
        // The scenes' water meshes this place's water draws; null without a renderer.
        ZKWaterMeshExtractor const* waterMeshes = nullptr;
        // Both null without a renderer: the place then plays no particle systems.
        ZKRParticleManager* particles = nullptr;
        ZKSurfaceTypeAttributeMapper const* surfaces = nullptr;
        // What entities' sound-emitter attachments play through; all three null: no such attachments.
        IZKSoundManager* sound = nullptr;
        IZKSoundEmitterManager* soundEmitters = nullptr;
        IZKSoundEmitterFactory const* soundEmitterFactory = nullptr;

        // The animals' attention-event reaction row; null without the AI.
        IJVRAISubControllerFactory* attentionEventReactions = nullptr;
        // The groups the animals' favourites name; null: no favourites.
        ZKAEntityGroupIDMapper const* entityGroups = nullptr;
        // Places the animals' thought bubbles and emotion displays on the screen; null without a
        // renderer: no bubbles and no emotion displays.
        ZKRRenderer const* renderer = nullptr;
        // What the animals' dirt controllers work with; null without a render device.
        QXDirtControllerFactory::Services const* dirt = nullptr;
        // The input root: its entity trackers forget the last place's entities when a load
        // completes; null: nothing is reset.
        QXInputInitializer* input = nullptr;
        // Build mode's evaluator; null: no build-slot registry.
        QXBuildEvaluator const* buildEvaluator = nullptr;
        // The camera the view is drawn with, for the tool plane; null: nothing is pushed from it.
        IZKRCameraMgr const* cameras = nullptr;
    };

    // Occlusion colour when the setting names none: alpha is always 1.
    static constexpr float kDefaultOcclusionRed = 0.0f;
    static constexpr float kDefaultOcclusionGreen = 0.0f;
    static constexpr float kDefaultOcclusionBlue = 0.8f;
    // The cap of an inventory item that names none, unless the inventory says otherwise.
    static constexpr int kDefaultInstanceCap = 3;
    // The animals, and the escape points each keeps, of one new build item.
    static constexpr std::size_t kEscapeCapacity = 5;

    QXSetting(Services const& services, IQXSettingFactory::Creation const& creation);
    // Only what prepareForDelete left; a setting is deleted once it has returned true.
    ~QXSetting() override;
    QXSetting(QXSetting const&) = delete;
    QXSetting& operator=(QXSetting const&) = delete;

    void update() override;
    bool prepareForDelete(bool all) override;
    void setupPhase1(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) override;
    void setupPhase2() override;
    unsigned int createEntities(IZKPropertyVector const& creations) override;
    void completeSettingLoad(IZKUMessageHandler& bus) override;

    IZKEntityMgr* getEntityManager() const override;
    IZKBackdropCameraManager* getCameraManager() const override;
    IZKWorldRayCast const* getRayCast() const override;
    // The cursor's ray cast: its hits carry body records, kept until the next frame.
    IZKWorldRayCast const* getCursorPickingRayCast() const override;
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return mSettingMap; }
    ZKIdentifier getInstanceID() const override { return ZKIdentifier(mInstanceID); }
    IZKWater* getWater() const override;
    std::span<ZKEntityHandle const> getEntitiesInWater() const override;
    ZKRLightRig* getLightRig() const override;
    ZKIdentifier getBackdropName() const override;

    QXControllerManager* getControllerManager() const override { return mControllers.get(); }
    QXBackdropMgr* getBackdropManager() const { return mBackdrops.get(); }
    QXInstanceCappedEntityManager* getInstanceCappedEntityManager() const { return mCapped.get(); }
    QXSettingPlayModes* getPlayModes() const { return mPlayModes.get(); }
    ZKEntityTeleporter* getTeleporter() const { return mTeleporter.get(); }
    // Null without a setting map, and once the deletion's last phase has run.
    QXBuildEscapeHandler* getBuildEscapeHandler() const { return mEscape.get(); }
    QXWaterOcclusionMaterialCallback* getWaterOcclusion() const { return mOcclusion.get(); }
    // Null without an economy, and once phase 0 of the deletion has run.
    QXUnlockDataHelper* getUnlockDataHelper() const { return mUnlockData.get(); }
    ZKEnabler const& getEnabler() const { return mEnabler; }
    // Null without build mode's evaluator, and once phase 0 of the deletion has run.
    QXBuildSlotRegistry* getBuildSlotRegistry() const { return mBuildSlots.get(); }
    ZKPhysicsShapePool* getShapePool() const { return mShapePool.get(); }
    int getDeletionPhase() const { return mDeletionPhase; }
    IZKInteractionManager* getInteractionManager() const override;
    // The body records of this frame's pick rays, emptied at the end of each update.
    IZKRayPickedBodyInfoCache* getPickedBodyCache() const;
    JVRPerformancePointManager* getPerformancePointManager() const { return mPerformancePoints.get(); }
    // Null without a navigation manager or the animal AI: the animals then perceive nothing.
    JVRPerceptionControllerFactory* getPerceptionFactory() const { return mPerception.get(); }
    // Who holds what through the behaviour graphs; null without a physics world.
    ZKHavokBehavioralAttachmentManager* getBehavioralAttachmentManager() const { return mBehaviorAttachments.get(); }

private:
    class NewlyAddedClearer;

    void createBackdrop(IZKPropertyMap const& map);
    void performStartupOperation(IZKPropertyMap const& map);
    void setupWaterOcclusion(IZKPropertyMap const& map);
    void setupInstanceCaps();
    void setInstanceCapForInventoryItems(int type, IZKPropertyVector const& items, int defaultCap);
    bool runDeletionPhase();
    void deleteServices();
    void deleteEntityServices();
    void takeWaterMeshes();
    void createPerception(IQXSettingFactory::Creation const& creation);
    void createAttachmentSets();
    void createMovement();
    void createToolPlanePusher();
    // "Build slots: N [names]; Foliage cache M", for a place with slots.
    void reportBuildSlots() const;

    Services mServices;
    IZKUMessageHandler& mBus;
    std::unique_ptr<QXControllerManager> mControllers;
    std::unique_ptr<QXBuildSlotRegistry> mBuildSlots;
    // Null without a renderer.
    std::unique_ptr<ZKWorldToScreenCalculator> mScreen;
    std::unique_ptr<ZKWater> mWater;
    // How many of the water mesh extractor's meshes the water has.
    std::size_t mWaterMeshesTaken = 0;
    std::unique_ptr<ZKPhysicsShapePool> mShapePool;
    std::unique_ptr<ZKParticleEventTriggerer> mParticleTriggerer;
    std::unique_ptr<ZKHavokBehavioralAttachmentManager> mBehaviorAttachments;
    std::unique_ptr<QXHavokFactory> mHavok;
    std::unique_ptr<ZKHavokEntityActionFactory> mPhysicsActions;
    std::unique_ptr<QXEntityMeshModifierHelpersLoader> mMeshModifierHelpers;
    std::unique_ptr<QXEntityFactory> mFactory;
    std::unique_ptr<QXNavRepRemover> mNavRepRemover;
    // Both used by the entity manager, so they outlive it.
    std::unique_ptr<QXAttachmentSetManager> mAttachmentSets;
    std::unique_ptr<QXEntityInstanceDataCopier> mInstanceDataCopier;
    std::unique_ptr<QXEntityMgr> mEntities;
    std::unique_ptr<ZKHavokRayPickedBodyInfoCache> mPickedBodies;
    std::unique_ptr<ZKHavokWorldRayCast> mRayCast;
    std::unique_ptr<ZKHavokWorldRayCast> mCursorRayCast;
    QXCurrentSettingData mCurrentData;
    // Kept to the end: controllers read them until they are deleted in phase 1.
    ZKEntityTypeCache mAnimalCache;
    ZKEnabler mEnabler;
    std::unique_ptr<ZKHavokCollisionManager> mCollisions;
    std::unique_ptr<ZKADirectedMessageMapper> mDirectedMessages;
    ZKIdentifier mSettingID;
    std::unique_ptr<QXBackdropMgr> mBackdrops;
    std::unique_ptr<QXInstanceCappedEntityManager> mCapped;
    std::unique_ptr<ZKEntityTeleporter> mTeleporter;
    // Made by setupPhase2; goes before the teleporter it moves animals with.
    std::unique_ptr<QXBuildEscapeHandler> mEscape;
    // Spawns, replaces and removes entities on request and places the animals when play resets.
    std::unique_ptr<QXEntitySpawner> mSpawner;
    ZKURefCountedConstPtr<IZKPropertyMap> mSettingMap;
    std::unique_ptr<QXSettingPlayModes> mPlayModes;
    std::unique_ptr<QXEntitiesInWaterManager> mInWater;
    std::unique_ptr<QXPhysicsMessageHandler> mPhysicsMessages;
    std::unique_ptr<QXToolPlaneObjectPusher> mToolPlanePusher;
    std::unique_ptr<QXUnlockDataHelper> mUnlockData;
    std::unique_ptr<QXWaterOcclusionMaterialCallback> mOcclusion;
    ZKStringToken mInstanceID;
    ZKUpdateableComposite& mUpdateables;
    // The animals' interactions, performance points and perception; kept until the controllers are gone.
    std::unique_ptr<QXInteractionController> mInteractionController;
    std::unique_ptr<JVRPerformancePointManager> mPerformancePoints;
    std::unique_ptr<JVRPerceptionControllerFactory> mPerception;
    // The animals' movement, head-look and environmental response and analysis rows.
    std::unique_ptr<IJVRAISubControllerFactory> mMovement;
    std::unique_ptr<IJVRAISubControllerFactory> mHeadlook;
    std::unique_ptr<IJVRAISubControllerFactory> mEnvironmentalResponse;
    std::unique_ptr<IJVRAISubControllerFactory> mEnvironmentalAnalysis;

    std::unique_ptr<JVRPerformanceControllerFactory> mPerformance;
    // With a renderer: the animals' emotion displays over the screen position of their heads.
    std::unique_ptr<JVREmotionControllerFactory> mEmotion;
    // Which built entities the world-touch listener announces.
    std::unique_ptr<ZKInteractableEntityFinderOperator> mInteractable;
    // Turns the player's touches on the world into places the animals perceive.
    std::unique_ptr<JVRWorldTouchListener> mWorldTouch;
    bool mDeleted = false;
    int mDeletionPhase = 0;
};
