// One loaded place: its set-up from the setting map, its frame update order and its four deletion
// phases, with the real entity, controller and backdrop managers over fake scenes and controllers.
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXBuildSlotRegistry.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXInteractionManager.h"
#include "game/entity/SlotTestCache.h"
#include "entity/IZKEntityTypeCache.h"
#include "game/setting/QXSetting.h"

#include "animkit/hkaAnimationContainer.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUpdateableComposite.h"
#include "entity/IZKEntity.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "game/app/GameAppTestSupport.h"
#include "game/setting/IZKSettingManager.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/camera/QXBackdropMgr.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/QXControllerManager.h"
#include "game/setting/IZKSettingManager.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "game/entity/QXInstanceCappedEntityManager.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXWaterOcclusionMaterialCallback.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "physics/scene/ZKGScenePhysics.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/device/RALSetupInfo.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "render/scene/ZKGSceneModel.h"
#include "resource/ZKATokenConstants.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Wraps real camera and helper lists built from the given container and file, so a scene has lists
// to answer with even when there is nothing in them.
class QXSettingTestCameras final : public IZKGSceneCameras
{
public:
    QXSettingTestCameras(hkaAnimationContainer const& container, hkxScene const& scene)
        : mCameras(container, scene), mHelpers(scene)
    {
    }
    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    // Leaves the field as the caller set it, since these scenes have no attributes to read.
    void readIntListAttributeForObj(void*, char const*, ZKGHKXFlagFieldAttributeLoader::Field&) const override {}

private:
    ZKGSceneCameraList mCameras;
    ZKGSceneHelperList mHelpers;
};

// An empty scene for every model.
class QXSettingTestScenes final : public ZKGSceneLoader
{
public:
    // Ignores the resource name and builds a new scene on each call. The model part is made first
    // because the animation part and the scene must both refer to the same instance.
    ZKURefCountedPtr<ZKGScene> loadScene(ZKUResourceName const&, IZKUResourceManager const&) const override
    {
        auto* models = new ZKGSceneModel(mContainer);
        return ZKURefCountedPtr<ZKGScene>(new ZKGScene(*new ZKGScenePhysics(mRoot), *new ZKGSceneAnimation(*models),
                                                       *models, *new QXSettingTestCameras(mContainer, mFile),
                                                       nullptr));
    }

private:
    // These stay default-constructed and are shared by the scenes this loader makes, which is why
    // those scenes are empty.
    hkaAnimationContainer mContainer;
    hkxScene mFile;
    hkRootLevelContainer mRoot;
};

// Maps by resource name, entity descriptions by their creation map's "Description".
class QXSettingTestResources final : public NullResourceManager
{
public:
    // Looks the name up exactly as written and ignores the other arguments. An unregistered name
    // gives null, so a test gets a missing file simply by not adding it to files.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = files.find(name.getStr().c_str());
        return file != files.end() ? file->second.get() : nullptr;
    }
    // An unregistered description gives null as well. That is how the "Nowhere" entity in the
    // first test ends up without a description.
    ZKURefCountedPtr<IZKPropertyMap> getDescriptionFromCreationData(IZKPropertyMap const& creation) override
    {
        auto const found =
            descriptions.find(creation.getStringToken(kDescriptionToken, ZKStringToken::sEmptyString).getStr().c_str());
        return found != descriptions.end() ? found->second : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> descriptions;
};

class QXSettingTestSettings final : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return setting; }
    bool hasSetting() const override { return setting != nullptr; }
    // Not owned. make() points it at the setting it has just built, and the caller's unique_ptr
    // decides how long that setting lives.
    IZKSetting* setting = nullptr;
};

// Stands for the shared updateables and writes to the same log as the controllers, so that their
// order within a frame can be compared.
class QXSettingTestUpdateable final : public IZKUpdateable
{
public:
    explicit QXSettingTestUpdateable(std::vector<std::string>& log) : mLog(log) {}
    void update() override { mLog.push_back("updateables"); }

private:
    std::vector<std::string>& mLog;
};

// Logs the entity manager's deletions.
class QXSettingTestDeletions final : public ZKUListener
{
public:
    // Subscribes to EntityDeleting alone, which is why processMessage can log without looking at
    // the message type.
    QXSettingTestDeletions(IZKUMessageHandler& bus, std::vector<std::string>& log) : ZKUListener(bus), mLog(log)
    {
        bus.subscribeToMessage(ZKAMsg::EntityDeleting, this);
    }
    void processMessage(ZKUMessage const&) override { mLog.push_back("entity deleted"); }

private:
    std::vector<std::string>& mLog;
};

// Owns the services a setting needs and builds the setting from them in make(). A test then calls
// setupPhase1 with a map and setupPhase2, optionally completeSettingLoad or update, and finally
// prepareForDelete. Controllers, entity deletions and shared updateables all write to mLog, so one
// list shows the order across managers.
class QXSettingTest : public GameAppBusTest
{
protected:
    QXSettingTest()
    {
        // 640 / 480 is about 1.333, the same number mCameraFactory is built with; keep the two in
        // step.
        mScreen.width = 640;
        mScreen.height = 480;
    }

    // Builds a setting without running its set-up phases. The clock is a parameter because it
    // decides how long a deletion appears to take, and without builds the setting has no slot
    // registry.
    std::unique_ptr<QXSetting> make(IZKTimeProvider const& clock, QXBuildEvaluator const* builds = nullptr)
    {
        QXSetting::Services services{mBus,         mResources,      mFactories,
                                     mGameTime,    clock,           mGUIDs,
                                     mMaps,        mKeyTypes,       mScenes,
                                     mTasks,       mActions,        *ZKUMessageFactory::getMessageFactory(),
                                     mBackdropLoader, mErrors,        mInteractions};
        services.uniqueIDs = &mIDs;
        services.materialCallbacks = &mCallbacks;
        services.buildEvaluator = builds;
        auto setting = std::make_unique<QXSetting>(
            services, IQXSettingFactory::Creation{mSettings, mInstances, newMap(), ZKStringToken("Pen_1"),
                                                  ZKPropertyKey(), nullptr, mUpdateables});
        // Set after construction, so while the constructor of a test's first setting runs, the
        // manager still reports that there is none.
        mSettings.setting = setting.get();
        return setting;
    }
    // An entity named name whose description gives it a logging controller named "<name>Keeper".
    ZKURefCountedPtr<IZKPropertyMap> creation(char const* name)
    {
        // The description and the creation map are separate: creation("Rock") registers the
        // description under "Rock" and returns a map that merely names it, which
        // getDescriptionFromCreationData resolves later. Calling it twice with one name replaces
        // the first description.
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        description->setProperty(kModelNameToken, ZKUResourceName(u"models/thing"), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const controllers =
            ZKAPropertyMapList::setNewList(*description, kControllerDescriptionToken, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const controller = newMap();
        controller->setProperty(kNameToken, ZKStringToken((std::string(name) + "Keeper").c_str()), kAllocBucketGeneral);
        append(*controllers, controller);
        mResources.descriptions[name] = description;
        ZKURefCountedPtr<IZKPropertyMap> const made = newMap();
        made->setProperty(kDescriptionToken, ZKStringToken(name), kAllocBucketGeneral);
        return made;
    }
    // Keeps the entities in the given order, which the deletion test depends on. With no entities
    // the map still gets its list, just an empty one.
    ZKURefCountedPtr<IZKPropertyMap> settingMap(std::vector<ZKURefCountedPtr<IZKPropertyMap>> const& entities)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSettingIDToken, ZKIdentifier(ZKStringToken("Pen")), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list =
            ZKAPropertyMapList::setNewList(*map, kEntitiesToken, kAllocBucketGeneral);
        for (ZKURefCountedPtr<IZKPropertyMap> const& entity : entities)
        {
            append(*list, entity);
        }
        return map;
    }
    static void append(IZKPropertyVector& list, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        // The type tag has to match the value made on the next line, which wraps a property map
        // pointer.
        list.addProperty(kPropertyType_propertymap,
                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
    }
    // The interface is cast to the concrete manager to reach its own group. Call it only while the
    // entity manager exists: getEntityManager() returns null once the last deletion phase is over.
    static std::size_t entityCount(QXSetting const& setting)
    {
        return static_cast<QXEntityMgr*>(setting.getEntityManager())->getOwnGroup().getNumEntities();
    }

    // Declared first because mFactories below is built with it. Members are destroyed in reverse
    // order, so the log also outlives whatever might still write to it.
    std::vector<std::string> mLog;
    RecordingErrorHandler mErrors;
    QXSettingTestResources mResources;
    QXSettingTestScenes mScenes;
    LoggingControllerFactories mFactories{mLog};
    GameEntityClock mClock;
    // Built from mClock, so it has to stay below it.
    ZKUTimekeeper mGameTime{mClock, 0};
    ZKUGUIDGenerator mGUIDs{100};
    ZKPropertyMapFactory mMaps;
    ZKPropertyKeyToTypeMap mKeyTypes;
    ZKActionFactoryManager mActions;
    ZKComparisonFactoryManager mComparisons;
    ZKEntityDataSourceRegistry mRegistry;
    ZKATokenConstants mTokenConstants;
    // Takes references to several members above; moving it ahead of them would hand it objects
    // that are not yet constructed.
    ZKATaskSystem mTasks{mBus, mResources, mActions, mComparisons, mKeyTypes, mRegistry, mTokenConstants, mErrors};
    QXInteractionManager mInteractions;
    SetDeltaTimekeeper mCameraTime;
    QXCameraMgr mCameras{mCameraTime};
    QXCameraFactory mCameraFactory{mBus, 1.333f};
    QXEnvironmentalMgr mEnvironment;
    RALSetupInfo mScreen;
    // The inner braces build the loader's single argument from members declared earlier, so this
    // too must stay below them.
    QXBackdropLoader mBackdropLoader{{mBus, mResources, mCameras, mCameraFactory, mEnvironment, nullptr, mCameraTime,
                                      mGUIDs, mScreen, mErrors}};
    ZKUUniqueID mIDs;
    ZKRGlobalCallbackManager mCallbacks{mBus};
    QXSettingTestSettings mSettings;
    NullInstanceDataManager mInstances;
    ZKUpdateableComposite mUpdateables;
};
} // namespace

TEST_F(QXSettingTest, TheSecondPhaseMakesTheEntitiesOcclusionAndCapsAndCompletionClearsNewArrivals)
{
    ZKURefCountedPtr<IZKPropertyMap> const inventory = newMap();
    // 12 differs from the 20 that a setting without an inventory reports, so the check on the free
    // total proves that this file was read.
    inventory->setProperty(kPlayerInventoryTotalInstanceCapToken, 12, kAllocBucketGeneral);
    mResources.files[u"Inventory.pmp"] = inventory;
    ZKURefCountedPtr<IZKPropertyMap> const rock = creation("Rock");
    // Set on Rock's creation map and not on Tree's, so the two entities can be told apart after
    // loading completes.
    rock->setProperty(kAnimalNewlyAddedToExhibitToken, true, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const missing = newMap();
    missing->setProperty(kDescriptionToken, ZKStringToken("Nowhere"), kAllocBucketGeneral);
    // Three entries go in, and the one naming "Nowhere" has no description, which leaves a count
    // of 2.
    ZKURefCountedPtr<IZKPropertyMap> const map = settingMap({rock, creation("Tree"), missing});
    map->setProperty(kInventoryResourceToken, ZKUResourceName(u"Inventory.pmp"), kAllocBucketGeneral);
    HeardMessages activated(mBus, {ZKAMsg::SettingActivated});
    std::unique_ptr<QXSetting> const setting = make(mClock);

    setting->setupPhase1(map);
    setting->setupPhase2();
    EXPECT_EQ(entityCount(*setting), 2u) << "the entity without a description is skipped";
    EXPECT_EQ(setting->getSettingData().get(), map.get());
    EXPECT_NE(setting->getPlayModes(), nullptr);
    EXPECT_NE(setting->getBuildEscapeHandler(), nullptr);
    ASSERT_NE(setting->getWaterOcclusion(), nullptr);
    // This map has no occlusion keys, so the enabled state and the colour below are the setting's
    // defaults.
    EXPECT_TRUE(setting->getWaterOcclusion()->isOcclusionEnabled());
    ZKUColor const& colour = setting->getWaterOcclusion()->getOcclusionColor();
    EXPECT_EQ((std::vector<float>{colour.r, colour.g, colour.b, colour.a}), (std::vector<float>{0, 0, 0.8f, 1}));
    EXPECT_EQ(setting->getInstanceCappedEntityManager()->getFreeTotal(), 12);
    // Set-up leaves the enabler off; completeSettingLoad is what turns it on.
    EXPECT_FALSE(setting->getEnabler().isEnabled());

    setting->completeSettingLoad(mBus);
    EXPECT_EQ(activated.types.size(), 1u);
    IZKEntity* const made = setting->getEntityManager()->getEntity(ZKStringToken("Rock")).operator->();
    ASSERT_NE(made, nullptr);
    // The fallback is true, so a false result shows that the key is still there and was cleared,
    // not removed.
    EXPECT_FALSE(made->getBool(kAnimalNewlyAddedToExhibitToken, true));
    IZKEntity* const tree = setting->getEntityManager()->getEntity(ZKStringToken("Tree")).operator->();
    ASSERT_NE(tree, nullptr);
    // Looks for the property itself, because a plain getBool could not tell a missing key from one
    // that holds false.
    EXPECT_EQ(tree->getPropertyPointerConst<bool>(kAnimalNewlyAddedToExhibitToken), nullptr)
        << "entities without the key are not touched";
    EXPECT_TRUE(setting->getEnabler().isEnabled());
    EXPECT_TRUE(setting->prepareForDelete(true));
}

TEST_F(QXSettingTest, OcclusionSettingsOfTheMapAreUsed)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = settingMap({});
    map->setProperty(kWaterOcclusionEnabledToken, false, kAllocBucketGeneral);
    // The map gives three components and the colour has four; the check below expects the alpha to
    // be filled in as 1.
    map->setProperty(kWaterOcclusionColorToken, ZKUVector3(0.1f, 0.2f, 0.3f), kAllocBucketGeneral);
    std::unique_ptr<QXSetting> const setting = make(mClock);
    setting->setupPhase1(map);
    setting->setupPhase2();
    EXPECT_FALSE(setting->getWaterOcclusion()->isOcclusionEnabled());
    ZKUColor const& colour = setting->getWaterOcclusion()->getOcclusionColor();
    EXPECT_EQ((std::vector<float>{colour.r, colour.g, colour.b, colour.a}), (std::vector<float>{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(setting->getInstanceCappedEntityManager()->getFreeTotal(), 20) << "no inventory: the engine's caps";
    EXPECT_TRUE(setting->prepareForDelete(true));
}

// Build mode's slot registry lives with the setting, and taking the setting apart has the slot matcher
// gather its candidates again on its next query, from the descriptions the next place loads.
TEST_F(QXSettingTest, TheBuildSlotRegistryGoesWithTheSettingAndTheMatcherGathersAgain)
{
    SlotTestCache cache;
    QXEntitySlotMatcher matcher(cache);
    QXBuildEvaluator const evaluator(matcher);
    // The unnamed setting is destroyed at the end of this statement, before the next one is made.
    EXPECT_EQ(make(mClock)->getBuildSlotRegistry(), nullptr) << "no registry without the evaluator";
    std::unique_ptr<QXSetting> const setting = make(mClock, &evaluator);
    ASSERT_NE(setting->getBuildSlotRegistry(), nullptr);
    // A slot nobody has filled gives an empty result.
    EXPECT_TRUE(setting->getBuildSlotRegistry()->find(ZKStringToken("Foliage")).isEmpty());
    QXEntitySlotMatcher::Descriptions found;
    matcher.getEntityDescriptionsMatching(nullptr, found);
    // The second query is answered from the candidates gathered by the first, so the cache is
    // visited once.
    matcher.getEntityDescriptionsMatching(nullptr, found);
    EXPECT_EQ(cache.visits, 1);
    EXPECT_TRUE(setting->prepareForDelete(true));
    EXPECT_EQ(setting->getBuildSlotRegistry(), nullptr);
    // Taking the setting apart dropped the gathered candidates, so this query visits the cache
    // again and the count goes from 1 to 2.
    matcher.getEntityDescriptionsMatching(nullptr, found);
    EXPECT_EQ(cache.visits, 2);
}

TEST_F(QXSettingTest, WithoutASettingMapBothPhasesDoNothing)
{
    std::unique_ptr<QXSetting> const setting = make(mClock);
    setting->setupPhase1(nullptr);
    // Must cope with a first phase that had no map to keep.
    setting->setupPhase2();
    EXPECT_EQ(setting->getSettingData().get(), nullptr);
    EXPECT_EQ(setting->getPlayModes(), nullptr);
    // The backdrop manager exists even without a map; it just has no main backdrop.
    EXPECT_EQ(setting->getBackdropManager()->getMainBackdrop(), nullptr);
    EXPECT_EQ(setting->getCameraManager(), nullptr);
    EXPECT_EQ(setting->getLightRig(), nullptr);
    EXPECT_EQ(entityCount(*setting), 0u);
    EXPECT_TRUE(mErrors.reports.empty());
    EXPECT_TRUE(setting->prepareForDelete(true)) << "all phases in one call";
    // 0 is both the phase before deletion starts and the one after it ends, so the return value is
    // what tells that the work is done.
    EXPECT_EQ(setting->getDeletionPhase(), 0);
}

TEST_F(QXSettingTest, AFrameUpdatesControllersThenEntitiesThenTheSharedUpdateables)
{
    QXSettingTestUpdateable shared(mLog);
    // make() passes mUpdateables to the setting, whose update() then reaches this object as the
    // frame's last step.
    mUpdateables.insert(&shared);
    QXSettingTestDeletions deletions(mBus, mLog);
    std::unique_ptr<QXSetting> const setting = make(mClock);
    setting->setupPhase1(settingMap({creation("Rock")}));
    setting->setupPhase2();
    IZKEntityMgr& entities = *setting->getEntityManager();
    // The entity is not deleted here but in the next update, which is what puts its deletion into
    // the frame being checked. Clearing the log afterwards drops entries left from set-up.
    entities.destroyEntity(entities.getEntity(ZKStringToken("Rock")).operator->());
    mLog.clear();

    setting->update();
    // The controller still gets its update although its entity is already marked for destruction.
    // The entity manager then announces the deletion, and the controller goes after that
    // announcement, ahead of the shared updateables.
    EXPECT_EQ(mLog, (std::vector<std::string>{"RockKeeper update", "entity deleted", "RockKeeper deleted",
                                              "updateables"}));
    EXPECT_TRUE(setting->prepareForDelete(true));
}

// Each deletion takes longer than a slice: the controllers and the entities go one per call, and
// every controller goes before the first entity.
TEST_F(QXSettingTest, PhasesRunOnePerCallAndTheSlicedOnesRepeatUntilTheirManagersAreDone)
{
    // Passed to make() in place of mClock, so that each deletion seems to use up its whole slice.
    SteppingGameEntityClock slow(100);
    QXSettingTestDeletions deletions(mBus, mLog);
    std::unique_ptr<QXSetting> const setting = make(slow);
    setting->setupPhase1(settingMap({creation("Rock"), creation("Tree")}));
    setting->setupPhase2();
    setting->update();
    mLog.clear();

    // With false a call does one step and returns. This one finishes phase 0 and leaves the
    // setting in phase 1, with no controller or entity deleted yet.
    EXPECT_FALSE(setting->prepareForDelete(false));
    EXPECT_EQ(setting->getDeletionPhase(), 1);
    EXPECT_EQ(setting->getBackdropManager(), nullptr) << "phase 0 takes the services";
    EXPECT_EQ(setting->getInstanceCappedEntityManager(), nullptr);
    EXPECT_TRUE(mLog.empty()) << "nothing the entities need yet";
    std::vector<int> phases;
    bool deleted = false;
    // The limit of 20 keeps a deletion that never finishes from hanging the test; the assertion
    // after the loop reports it instead.
    for (int call = 0; call < 20 && !deleted; ++call)
    {
        deleted = setting->prepareForDelete(false);
        phases.push_back(setting->getDeletionPhase());
    }
    ASSERT_TRUE(deleted);
    // Each value is the phase after a call. The call before the loop had already left phase 1
    // without being recorded, so the two counted here come from the loop alone.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), 1), 2) << "one more slice for the second controller";
    // A lower bound, because two entities need at least two slices and the exact number of calls
    // is not part of the rule.
    EXPECT_GE(std::count(phases.begin(), phases.end(), 2), 2);
    EXPECT_EQ(phases.back(), 0);
    ASSERT_EQ(mLog.size(), 4u);
    // Controllers go in the reverse of the map's order: Rock was listed first and is deleted last.
    EXPECT_EQ((std::vector<std::string>(mLog.begin(), mLog.begin() + 2)),
              (std::vector<std::string>{"TreeKeeper deleted", "RockKeeper deleted"}));
    EXPECT_EQ((std::vector<std::string>(mLog.begin() + 2, mLog.end())),
              (std::vector<std::string>{"entity deleted", "entity deleted"}));
    // Both managers are gone once the last phase has finished, so callers must not use these
    // getters' results without a null check from then on.
    EXPECT_EQ(setting->getEntityManager(), nullptr);
    EXPECT_EQ(setting->getControllerManager(), nullptr);
}

TEST_F(QXSettingTest, FactoriesBoundToTheSettingsAnimalsAndEnablerGoWithIt)
{
    using namespace ZKControllerFactoryTypes;
    std::unique_ptr<QXSetting> setting = make(mClock);
    // No set-up phase has run, so the factories must be there as soon as the setting is
    // constructed.
    for (eControllerFactoryTypes const type :
         {kBounceController, kAnimalProximityAction, kAnimalProximityPropertyMapOperator, kPeriodicAction})
    {
        EXPECT_TRUE(mFactories.hasFactory(type)) << type;
    }
    // Deleted without prepareForDelete, so the destructor alone has to remove the factories bound
    // to this setting.
    setting.reset();
    for (eControllerFactoryTypes const type :
         {kBounceController, kAnimalProximityAction, kAnimalProximityPropertyMapOperator})
    {
        EXPECT_FALSE(mFactories.hasFactory(type)) << type << " would reach the deleted setting's services";
    }
    EXPECT_TRUE(mFactories.hasFactory(kPeriodicAction)) << "factories of shared services stay";
}
