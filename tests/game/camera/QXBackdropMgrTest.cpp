// Backdrops from their descriptions: the manager's loading, main backdrop and unloading, the
// loader's failures and the camera loader's cameras and default cameras.
#include "game/camera/QXBackdropMgr.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/camera/QXMainBackdropChangeMessage.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "physics/IZKPhysicsShapePool.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/device/RALSetupInfo.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Serves description maps by name and logs evictions.
class BackdropTestResources : public NullResourceManager
{
public:
    explicit BackdropTestResources(std::vector<std::string>& log) : mLog(log) {}
    // Each load of a name hands out the very map stored in files, not a copy, so a test can change
    // a description up to the moment it is loaded. An unknown name gives null, which is how the
    // tests play a file that doesn't load.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = files.find(name.getStr().c_str());
        return file != files.end() ? file->second.get() : nullptr;
    }
    void evictUnusedResources() override { mLog.push_back("evict"); }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;

private:
    std::vector<std::string>& mLog;
};

// Makes plain entities from their descriptions into the group, and logs its updates.
class BackdropTestEntityMgr : public TestEntityMgr
{
public:
    BackdropTestEntityMgr(IZKUMessageHandler& bus, std::vector<std::string>& log) : TestEntityMgr(bus), mLog(log) {}
    // Builds a fresh map with just the name and a new GUID, so other properties of the description
    // don't reach the entity. The entity is adopted by the manager, put into the backdrop's group
    // and added to the world before its handle is returned.
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const&,
                                          IZKEntityGroup& group, unsigned int const&) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kNameToken, description->getStringToken(kNameToken, ZKStringToken()), kAllocBucketGeneral);
        // Incremented before use: the counter starts at 100, so the first entity gets 101, the ID
        // that the main backdrop test expects.
        map->setProperty(kGUIDToken, ++mLastGUID, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKEntity> const entity(new ZKEntity(map));
        adopt(entity);
        group.addEntityToGroup(entity.get());
        addEntityToWorld(*entity);
        return ZKEntityHandle(entity.get(), this);
    }
    void update() override
    {
        // Logged before the real update, so anything that the update itself causes to be logged
        // comes after this entry.
        mLog.push_back("entities update");
        TestEntityMgr::update();
    }

private:
    std::vector<std::string>& mLog;
    unsigned int mLastGUID = 100;
};

// Logs its clean-up and ignores the rest, so the unloading test can place that step among the
// others.
class BackdropTestShapePool : public IZKPhysicsShapePool
{
public:
    explicit BackdropTestShapePool(std::vector<std::string>& log) : mLog(log) {}
    void registerQueryShape(hkpRigidBody*, ZKEntityHandle&, bool) override {}
    void registerShape(hkpRigidBody*, hkpRigidBody*, ZKEntityHandle&) override {}
    void update() override {}
    void cleanupShapePool() override { mLog.push_back("shape pool"); }
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }

private:
    std::vector<std::string>& mLog;
};

// Logs the backdrop messages by name, "MainBackdropChange" with its backdrop and flag.
class BackdropMessageLog : public ZKUListener
{
public:
    // Writes into the same log as the fake resources, entity manager and shape pool, which is what
    // lets a test check the order of messages and calls together.
    BackdropMessageLog(IZKUMessageHandler& bus, std::vector<std::string>& log) : ZKUListener(bus), mLog(log)
    {
        for (unsigned int type : {QXMessageTypes::MainBackdropChange, QXMessageTypes::LoadingNewBackdropThroughPropertyMap,
                                  QXMessageTypes::UnloadingBackdrop, ZKUMsg::CleanStringTokenLimbo})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Messages are told apart by class, not by type ID. The main change is tried before the
        // plain identifier message because its value is an identifier too.
        if (auto const* change = dynamic_cast<QXMainBackdropChangeMessage const*>(&message))
        {
            mLog.push_back("main " + std::string(change->getValue().getToken().getStr().c_str()) +
                           (change->isMain() ? " true" : " false"));
        }
        else if (auto const* loading = dynamic_cast<QXBackdropPropertyMapMessage const*>(&message))
        {
            mLog.push_back("loading " + std::string(loading->getBackdropName().getToken().getStr().c_str()));
        }
        else if (auto const* unloading = dynamic_cast<ZKUIdentifierMessage const*>(&message))
        {
            mLog.push_back("unloading " + std::string(unloading->getValue().getToken().getStr().c_str()));
        }
        else
        {
            // Whatever fits none of the three classes lands here. That is right while
            // CleanStringTokenLimbo is the one other type subscribed to; a new type would need its
            // own branch.
            mLog.push_back("clean tokens");
        }
    }

private:
    std::vector<std::string>& mLog;
};

ZKURefCountedPtr<IZKPropertyMap> QXBackdropMgrTestMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// A plain camera entry of "Cameras".
void QXBackdropMgrTestAddCamera(IZKPropertyVector& cameras, char const* type, char const* id)
{
    // The new map is already in the list when it is returned, so the properties set below become
    // part of the description.
    ZKURefCountedPtr<IZKPropertyMap> const camera =
        ZKAPropertyMapList::appendNewMap(cameras, kAllocBucketGeneral, kAllocBucketGeneral);
    // A null type leaves "Type" out altogether, which makes an entry that the camera loader
    // reports and rejects.
    if (type != nullptr)
    {
        camera->setProperty(kTypeToken, ZKStringToken(type), kAllocBucketGeneral);
    }
    camera->setProperty(kCameraTypeToken, ZKStringToken("CameraDesc"), kAllocBucketGeneral);
    camera->setProperty(kGameCameraIDToken, ZKString(id), kAllocBucketGeneral);
    camera->setProperty(kNearClipToken, 0.5f, kAllocBucketGeneral);
    camera->setProperty(kFarClipToken, 300.0f, kAllocBucketGeneral);
}

class QXBackdropMgrTest : public GameAppBusTest
{
protected:
    // 640 / 480 is 1.333, in line with the aspect passed to the camera factory below.
    QXBackdropMgrTest()
    {
        mScreen.width = 640;
        mScreen.height = 480;
    }

    // A description with an entity, the plain cameras "Main" and "Free" and "Main" as default.
    ZKURefCountedPtr<IZKPropertyMap> describe(char16_t const* file)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = QXBackdropMgrTestMap();
        // No environment map is set here. It may be missing altogether; a description that has one
        // must give its air resistance.
        ZKURefCountedPtr<IZKPropertyMap> const entity = QXBackdropMgrTestMap();
        entity->setProperty(kNameToken, ZKStringToken("Scenery"), kAllocBucketGeneral);
        map->setProperty(kBackdropEntityToken, entity, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const cameras =
            ZKAPropertyMapList::setNewList(*map, kCamerasToken, kAllocBucketGeneral);
        QXBackdropMgrTestAddCamera(*cameras, "None", "Main");
        QXBackdropMgrTestAddCamera(*cameras, "FirstPerson", "Free");
        ZKURefCountedPtr<IZKPropertyMap> const defaults = QXBackdropMgrTestMap();
        defaults->setProperty(kDefaultToken, ZKString("Main"), kAllocBucketGeneral);
        defaults->setProperty(kDebugToken, ZKString("Free"), kAllocBucketGeneral);
        map->setProperty(kDefaultCameraToken, defaults, kAllocBucketGeneral);
        // From here on the fake resources serve this map under the file's name.
        mResources.files[file] = map;
        return map;
    }

    // Comes first because the fakes below hold references to it. It is built before them and
    // destroyed after them.
    std::vector<std::string> mLog;
    RecordingErrorHandler mErrors;
    BackdropTestResources mResources{mLog};
    BackdropTestEntityMgr mEntities{mBus, mLog};
    BackdropTestShapePool mShapes{mLog};
    SetDeltaTimekeeper mTime;
    QXCameraMgr mCameras{mTime};
    QXCameraFactory mCameraFactory{mBus, 1.333f};
    QXEnvironmentalMgr mEnvironment;
    ZKUGUIDGenerator mGUIDs{1};
    RALSetupInfo mScreen;
    // The loader is handed the fixture's own parts, so each part named here has to stay declared
    // above it.
    QXBackdropLoader mLoader{{mBus, mResources, mCameras, mCameraFactory, mEnvironment, nullptr, mTime, mGUIDs,
                              mScreen, mErrors}};
    QXBackdropMgr mBackdrops{mBus, mEntities, mResources, &mShapes, mLoader, nullptr};
    // Declared last, so it is the first to be destroyed and logs nothing of the fixture's own
    // teardown.
    BackdropMessageLog mMessages{mBus, mLog};
};
} // namespace

TEST_F(QXBackdropMgrTest, TheMainBackdropIsLoadedActivatedAndShowsItsDefaultCameraOnce)
{
    describe(u"Backdrops/Pen.pmp");
    mBackdrops.addBackdropDescription(ZKIdentifier(ZKStringToken("Pen")), ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));

    // Registering the description loaded nothing; the file is read here, when the backdrop is
    // first needed.
    mBackdrops.setMainBackdrop(ZKIdentifier(ZKStringToken("Pen")));
    // The announcement of the loading comes before the announcement of the new main backdrop.
    EXPECT_EQ(mLog, (std::vector<std::string>{"loading Pen", "main Pen true"}));
    IZKBackdrop* const main = mBackdrops.getMainBackdrop();
    ASSERT_NE(main, nullptr);
    ZKCameraBase* const active = main->getCameraManager().getActiveCamera();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active, main->getCameraManager().findCamera(ZKString("Main")));
    EXPECT_TRUE(main->getCameraManager().isActiveCameraMain());
    // The cast reaches getEntity, which is called on the concrete backdrop. 101 is the first ID
    // that the fake entity manager gives out, so the entity is the first one made.
    EXPECT_EQ(static_cast<QXBackdrop*>(main)->getEntity(ZKStringToken("Scenery"))->getId(), 101u);
    EXPECT_EQ(mBackdrops.getNumActiveBackdrops(), 1u);

    mLog.clear();
    // Naming the backdrop that is already main has to be a no-op: no second load and no second
    // change message.
    mBackdrops.setMainBackdrop(ZKIdentifier(ZKStringToken("Pen")));
    EXPECT_TRUE(mLog.empty());
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXBackdropMgrTest, NamesSharingAFileShareOneBackdropAndADescriptionIsReplaced)
{
    describe(u"Backdrops/Pen.pmp");
    describe(u"Backdrops/Pond.pmp");
    ZKIdentifier const pen(ZKStringToken("Pen"));
    ZKIdentifier const penNight(ZKStringToken("PenNight"));
    mBackdrops.addBackdropDescription(pen, ZKUnicodeStringToken(u"Backdrops/Pond.pmp"));
    // The second description for "Pen" wins. Had the first one stayed, the lookup below would give
    // the Pond file.
    mBackdrops.addBackdropDescription(pen, ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));
    mBackdrops.addBackdropDescription(penNight, ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));
    EXPECT_EQ(mBackdrops.findFilenameForBackdrop(pen), ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));
    // An unknown name gives a default-constructed token rather than an error.
    EXPECT_EQ(mBackdrops.findFilenameForBackdrop(ZKIdentifier(ZKStringToken("Other"))), ZKUnicodeStringToken());

    // Loaded backdrops are matched by file and not by name. Whichever call runs first loads
    // Pen.pmp and the other finds it, hence the count of 1 below.
    EXPECT_EQ(mBackdrops.getOrLoadBackdrop(pen), mBackdrops.getOrLoadBackdrop(penNight));
    EXPECT_EQ(mBackdrops.getNumLoadedBackdrops(), 1u);
}

TEST_F(QXBackdropMgrTest, UnloadingEndsWithTheEntityUpdateTokenCleanUpShapePoolAndEviction)
{
    describe(u"Backdrops/Pen.pmp");
    describe(u"Backdrops/Pond.pmp");
    ZKIdentifier const pen(ZKStringToken("Pen"));
    ZKIdentifier const pond(ZKStringToken("Pond"));
    mBackdrops.addBackdropDescription(pen, ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));
    mBackdrops.addBackdropDescription(pond, ZKUnicodeStringToken(u"Backdrops/Pond.pmp"));
    mBackdrops.setMainBackdrop(pen);
    // Making Pond the main backdrop doesn't unload Pen: both still count as active below.
    mBackdrops.setMainBackdrop(pond);
    // Registered by hand, as these descriptions have no environment map. The test needs an effect
    // in place to see that unloading clears it.
    mEnvironment.registerEnvironmentalEffect(QXEnvEffect::kAirResistance, 0.5f);
    // Pond is loaded before Pen stops being main, so Pen stays main while the new backdrop is
    // still loading.
    EXPECT_EQ(mLog, (std::vector<std::string>{"loading Pen", "main Pen true", "loading Pond", "main Pen false",
                                              "main Pond true"}));
    EXPECT_EQ(mBackdrops.getNumActiveBackdrops(), 2u);

    mLog.clear();
    mBackdrops.unloadAllBackdrops();
    // The main backdrop steps down first, then the backdrops go one by one. The shared clean-up
    // runs once at the end, not once per backdrop, and evicting resources comes last, after the
    // entities have had their update.
    EXPECT_EQ(mLog, (std::vector<std::string>{"main Pond false", "unloading Pen", "unloading Pond", "entities update",
                                              "clean tokens", "shape pool", "evict"}));
    EXPECT_EQ(mBackdrops.getMainBackdrop(), nullptr);
    EXPECT_EQ(mBackdrops.getNumLoadedBackdrops(), 0u);
    EXPECT_EQ(mEnvironment.getEnvironmentalEffect(QXEnvEffect::kAirResistance), nullptr);
    // The camera that was shown belonged to an unloaded backdrop, so the camera manager must not
    // keep it as current.
    EXPECT_FALSE(mCameras.hasCurrentCamera());
}

// Every failing part discards the whole backdrop, after the description was announced, with a
// report naming what failed.
TEST_F(QXBackdropMgrTest, ABackdropWithAFailingPartIsNotLoaded)
{
    struct Case
    {
        char const* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(IZKPropertyMap&);
        char const* report;
    };
    Case const cases[] = {
        {"air resistance missing",
         [](IZKPropertyMap& map) { map.setProperty(kEnvironmentalMgrToken, QXBackdropMgrTestMap(), kAllocBucketGeneral); },
         "\"EnvironmentalMgr\" has no \"AirResistance\""},
        {"no cameras", [](IZKPropertyMap& map) { map.removeProperty(kCamerasToken); }, "has no \"Cameras\""},
        {"no default cameras", [](IZKPropertyMap& map) { map.removeProperty(kDefaultCameraToken); },
         "has no \"DefaultCamera\""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so reports and log have to be emptied or the exact counts
        // below would include the previous case.
        mErrors.reports.clear();
        mLog.clear();
        // describe() builds a new map each time, so every case spoils one part of an otherwise
        // complete description.
        c.spoil(*describe(u"Backdrops/Pen.pmp"));
        // Calls createBackdrop directly with name and file, so no description has to be registered
        // first.
        IZKBackdrop* const made = mBackdrops.createBackdrop(mEntities, ZKIdentifier(ZKStringToken("Pen")),
                                                            ZKUnicodeStringToken(u"Backdrops/Pen.pmp"), nullptr);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(mBackdrops.getNumLoadedBackdrops(), 0u);
        // The loading message was sent before the failure, and no unloading message follows for a
        // backdrop that was never kept.
        EXPECT_EQ(mLog, std::vector<std::string>{"loading Pen"});
        // First comes the report of the part that failed, then the one naming the backdrop that is
        // given up.
        ASSERT_EQ(mErrors.reports.size(), 2u);
        EXPECT_NE(mErrors.reports[0].find(c.report), std::string::npos) << mErrors.reports[0];
        EXPECT_NE(mErrors.reports[1].find("Backdrop \"Pen\" fails to load"), std::string::npos);
        // The count is taken after an update, so that entities whose removal waits for the update
        // are gone as well.
        mEntities.update();
        EXPECT_EQ(mEntities.world().getNumEntities(), 0u);
    }
}

TEST_F(QXBackdropMgrTest, ADescriptionThatDoesNotLoadGivesNoBackdropAndOneReport)
{
    // Registering a file that the fake resources don't have succeeds; the failure shows when the
    // backdrop is wanted.
    mBackdrops.addBackdropDescription(ZKIdentifier(ZKStringToken("Pen")), ZKUnicodeStringToken(u"Backdrops/Gone.pmp"));
    mBackdrops.setMainBackdrop(ZKIdentifier(ZKStringToken("Pen")));
    // This name has no description at all, so it fails before a file is even looked for and its
    // report names the backdrop instead.
    mBackdrops.setMainBackdrop(ZKIdentifier(ZKStringToken("Unnamed")));
    EXPECT_EQ(mBackdrops.getMainBackdrop(), nullptr);
    // Neither attempt got as far as having a description, so no loading message was sent.
    EXPECT_TRUE(mLog.empty());
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"Backdrops/Gone.pmp\" does not load"), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("\"Unnamed\""), std::string::npos);
}

TEST_F(QXBackdropMgrTest, EveryCameraIsAttemptedOverviewEntriesArePassedOverAndEditorCamerasMade)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = describe(u"Backdrops/Pen.pmp");
    // This is the list inside the description, so the three entries added below are loaded along
    // with "Main" and "Free".
    ZKURefCountedPtr<IZKPropertyVector> const cameras = map->getPropertyVector(kCamerasToken);
    QXBackdropMgrTestAddCamera(*cameras, nullptr, "Untyped");
    QXBackdropMgrTestAddCamera(*cameras, "ZooOverview", "Overview");
    QXBackdropMgrTestAddCamera(*cameras, "AnimalEditor", "Editor");
    // The backdrop is built by hand and the camera loader called directly, which keeps the cameras
    // already made in reach after a failure. Through the manager the whole backdrop would be
    // discarded.
    QXBackdrop backdrop(mBus, ZKIdentifier(ZKStringToken("Pen")), ZKUnicodeStringToken(u"Backdrops/Pen.pmp"),
                        mCameras, nullptr);
    QXBackdropCameraLoader loader(mBus, mCameraFactory, mTime, mGUIDs, mScreen, mErrors);

    // One bad entry makes the result false, but it doesn't end the loop: the editor camera, which
    // stands after the untyped one, is still made.
    EXPECT_FALSE(loader.loadCamerasFromPropertyMap(backdrop, mEntities, *map, nullptr));
    EXPECT_NE(backdrop.getCameraSet().findCamera(ZKString("Main")), nullptr);
    EXPECT_NE(backdrop.getCameraSet().findCamera(ZKString("Free")), nullptr);
    // The overview entry makes no camera and no report either, as the two reports below belong to
    // other entries.
    EXPECT_EQ(backdrop.getCameraSet().findCamera(ZKString("Overview")), nullptr);
    ZKCameraBase const* const editor = backdrop.getCameraSet().findCamera(ZKString("Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getCameraType(), 5);
    EXPECT_NE(editor->getController(), nullptr);
    // The untyped entry gives the first report. The second comes from the editor camera, which is
    // made all the same.
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("without \"Type\""), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("no \"EntityName\" is given"), std::string::npos) << "the editor's own view";
}

TEST_F(QXBackdropMgrTest, WithoutADefaultNameTheCameraDefaultIsTheDefaultAndDebugIsSet)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = describe(u"Backdrops/Pen.pmp");
    // A camera with the ID "Default". It is what the loader falls back on when the defaults map
    // below names no default.
    QXBackdropMgrTestAddCamera(*map->getPropertyVector(kCamerasToken), "None", "Default");
    ZKURefCountedPtr<IZKPropertyMap> const defaults = QXBackdropMgrTestMap();
    defaults->setProperty(kDebugToken, ZKString("Free"), kAllocBucketGeneral);
    // Replaces the map that describe() set, so "Main" is no longer named as the default and just
    // the debug camera is given.
    map->setProperty(kDefaultCameraToken, defaults, kAllocBucketGeneral);
    mBackdrops.addBackdropDescription(ZKIdentifier(ZKStringToken("Pen")), ZKUnicodeStringToken(u"Backdrops/Pen.pmp"));
    mBackdrops.setMainBackdrop(ZKIdentifier(ZKStringToken("Pen")));

    IZKBackdropCameraManager& cameras = mBackdrops.getMainBackdrop()->getCameraManager();
    EXPECT_EQ(cameras.getActiveCamera(), cameras.findCamera(ZKString("Default")));
    cameras.switchToDebugCamera();
    EXPECT_EQ(cameras.getActiveCamera(), cameras.findCamera(ZKString("Free")));
    // Leaving out the default name is allowed, so the fallback is used without a report.
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXBackdropMgrTest, AirResistanceIsRegisteredAndTheDescriptionIsAnnouncedWithItsMap)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = describe(u"Backdrops/Pen.pmp");
    ZKURefCountedPtr<IZKPropertyMap> const environment = QXBackdropMgrTestMap();
    environment->setProperty(kAirResistanceToken, 0.25f, kAllocBucketGeneral);
    map->setProperty(kEnvironmentalMgrToken, environment, kAllocBucketGeneral);
    // Has to exist before createBackdrop, which sends the message while it loads.
    HeardMessages heard(mBus, {QXMessageTypes::LoadingNewBackdropThroughPropertyMap});
    ASSERT_NE(mBackdrops.createBackdrop(mEntities, ZKIdentifier(ZKStringToken("Pen")),
                                        ZKUnicodeStringToken(u"Backdrops/Pen.pmp"), nullptr),
              nullptr);
    // Checks that the effect is registered, not that its value is 0.25.
    EXPECT_NE(mEnvironment.getEnvironmentalEffect(QXEnvEffect::kAirResistance), nullptr);
    EXPECT_EQ(heard.types.size(), 1u);

    QXBackdropPropertyMapMessage const message(map, ZKIdentifier(ZKStringToken("Pen")));
    // The clone is put into a counted pointer at once, which then releases it at the end of the
    // test.
    ZKURefCountedPtr<ZKUMessage> const copy(message.clone());
    auto const& cloned = static_cast<QXBackdropPropertyMapMessage const&>(*copy);
    EXPECT_EQ(cloned.getTypeId(), QXMessageTypes::LoadingNewBackdropThroughPropertyMap);
    // The same map, not an equal one: a clone shares the description with its source, so a change
    // made through either is seen by both.
    EXPECT_EQ(cloned.getVal().get(), map.get());
    EXPECT_EQ(cloned.getBackdropName(), ZKIdentifier(ZKStringToken("Pen")));
}
