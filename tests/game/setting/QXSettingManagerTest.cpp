/*
 * Drives a setting manager through whole changes of setting and checks the order of its states,
 * messages and calls. Tests ask for a change over the bus, then call update() frame by frame or
 * send the message a state waits for. Stub resources, clock, sound and settings let a test hold
 * the change at a chosen point. The factory and the settings it makes write to one log, which
 * gives their calls a common order.
 */
#include "game/setting/QXSettingManager.h"

#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKABuildData.h"
#include "entity/ZKEntity.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/registry/eSettingType.h"
#include "game/setting/IQXSetting.h"
#include "game/setting/IQXSettingFactory.h"
#include "game/setting/QXImmediateSettingEntityPreparer.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "sound/ZKSoundMgrNull.h"
#include "support/CountingResourceSystem.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Serves setting files by name.
class QXSettingManagerTestResources : public NullResourceManager
{
public:
    // A name missing from files gives null, so a test makes a file unloadable by erasing it or by
    // never adding it.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = files.find(name.getStr().c_str());
        return file != files.end() ? file->second.get() : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};

class QXSettingManagerTestResourceSystem : public CountingResourceSystem
{
public:
    // The base class still counts the call; the flag then decides the answer, and false holds a
    // change in state 2.
    bool update() override
    {
        CountingResourceSystem::update();
        return idle;
    }
    bool idle = true;
};

// Time moves only when a test moves it, so a limit can be met to the millisecond.
class QXSettingManagerTestClock : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// A setting that logs what the manager asks of it; taking it apart needs deleteCalls calls.
class QXSettingManagerTestSetting : public IQXSetting
{
public:
    // deleteCalls must be at least 1, because the count is lowered before it is compared with
    // zero.
    QXSettingManagerTestSetting(std::vector<std::string>& log, IZKUMessageHandler& bus, unsigned int deleteCalls,
                                IZKEntityMgr* entities = nullptr)
        : mLog(log), mBus(bus), mDeleteCalls(deleteCalls), mEntities(entities)
    {
    }
    IZKEntityMgr* getEntityManager() const override { return mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return mMap; }
    ZKIdentifier getInstanceID() const override { return ZKIdentifier(); }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
    void update() override { mLog.push_back("update"); }
    bool prepareForDelete(bool all) override
    {
        mLog.push_back("delete phase");
        // With a count of 3 the calls leave 2, 1 and 0, so the third returns true. When all is
        // true the answer is true at once and the count stays as it was.
        return all || --mDeleteCalls == 0;
    }
    void setupPhase1(ZKURefCountedConstPtr<IZKPropertyMap> map) override
    {
        // Kept so that getSettingData() can show the tests which file and instance the manager
        // passed on.
        mMap = map;
        mLog.push_back("phase 1");
    }
    void setupPhase2() override { mLog.push_back("phase 2"); }
    unsigned int createEntities(IZKPropertyVector const& creations) override
    {
        // One line per call whatever the batch size, so the number of "entity" lines tells how
        // many calls the manager made.
        mLog.push_back("entity");
        return static_cast<unsigned int>(creations.size());
    }
    void completeSettingLoad(IZKUMessageHandler&) override
    {
        // Ends the load by announcing the activation, which the first test expects between the
        // play reset and the start of the story.
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    }
    ZKRLightRig* getLightRig() const override { return nullptr; }
    // A fixed name, to be told apart from the "None" the manager gives while it has no setting.
    ZKIdentifier getBackdropName() const override { return ZKIdentifier(ZKStringToken("Backdrop")); }

private:
    std::vector<std::string>& mLog;
    IZKUMessageHandler& mBus;
    unsigned int mDeleteCalls;
    IZKEntityMgr* mEntities;
    ZKURefCountedConstPtr<IZKPropertyMap> mMap;
};

class QXSettingManagerTestFactory : public IQXSettingFactory
{
public:
    QXSettingManagerTestFactory(std::vector<std::string>& log, IZKUMessageHandler& bus) : mLog(log), mBus(bus) {}
    std::unique_ptr<IQXSetting> createSetting(Creation const& creation) override
    {
        // Kept so that a test can see whether the layers file reached the factory; null when it
        // could not be loaded.
        collisionLayers = creation.collisionLayers;
        mLog.push_back("create");
        // The setting takes deleteCalls and entities as they are now, so a test must set them
        // before the change that creates it.
        return std::make_unique<QXSettingManagerTestSetting>(mLog, mBus, deleteCalls, entities);
    }
    unsigned int deleteCalls = 1;
    IZKEntityMgr* entities = nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> collisionLayers;

private:
    std::vector<std::string>& mLog;
    IZKUMessageHandler& mBus;
};

// Counts saves and asks for the notice when told to.
class QXSettingManagerTestSaves : public IQXSaveGameManager
{
public:
    bool wouldNextSaveBeOneMegabyte(eSaveType) const override { return big; }
    // Counts the call and writes nothing.
    void saveAndPrepareForNextSetting(eSaveType, ZKURefCountedConstPtr<IZKPropertyMap>) override { ++saves; }
    bool big = false;
    int saves = 0;
};

// Whose banks are precached once told so.
class QXSettingManagerTestSound : public ZKSoundMgrNull
{
public:
    explicit QXSettingManagerTestSound(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    // While this is false the manager stays in state 17, before the second set-up phase.
    bool precachingDone() override { return done; }
    bool done = false;
};

// Serves family data by name.
class QXSettingManagerTestFamilies : public IQXFamilyDataSource
{
public:
    // An unknown family gives null, which differs from a known family whose data has no fitting
    // group; the packfile test uses both.
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const& name) const override
    {
        auto const family = families.find(name.getStr().c_str());
        return family != families.end() ? family->second : nullptr;
    }
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> families;
};

// Fills both the compressor and the decompressor place of the thumbnail map and produces nothing,
// as no test here looks at a picture.
class QXSettingManagerTestCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket) override { return nullptr; }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return nullptr; }
};

class QXSettingManagerTest : public GameAppBusTest
{
protected:
    QXSettingManagerTest()
    {
        // Two settings to change between, then the startup setting that save and quit turns to,
        // and the layers file whose absence would add an error report to a load.
        addFile(u"Exhibit.xml", "Exhibit")->setProperty(kSettingTypeToken, kSettingTypeExhibit, kAllocBucketGeneral);
        addFile(u"Other.xml", "Other");
        addFile(QXSettingManager::kStartupSettingName, "Startup");
        addFile(QXSettingManager::kCollisionLayersName, "Layers");
        mManager.registerSaveGameSystem(&mSaves);
    }

    // Returns the very map that will be served, so a caller can add properties after registering
    // it.
    ZKURefCountedPtr<IZKPropertyMap> addFile(char16_t const* name, char const* settingID)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSettingIDToken, ZKIdentifier(ZKStringToken(settingID)), kAllocBucketGeneral);
        mResources.files[name] = map;
        return map;
    }
    // An instance of the setting file with one entity instance per packfile list given.
    void addInstance(char const* id, char16_t const* setting, std::vector<std::vector<char16_t const*>> entities)
    {
        ZKURefCountedPtr<IZKPropertyMap> const instance = newMap();
        instance->setProperty(kInstanceNameToken, ZKStringToken(id), kAllocBucketGeneral);
        instance->setProperty(kSettingToken, ZKUnicodeStringToken(setting), kAllocBucketGeneral);
        ASSERT_TRUE(mInstances.addNewSettingInstance(instance));
        for (std::vector<char16_t const*> const& packfiles : entities)
        {
            ZKURefCountedPtr<IZKPropertyMap> const entity = newMap();
            setPackfileList(*entity, packfiles);
            mInstances.addEntityInstance(ZKStringToken(id), entity);
        }
    }
    // The map's "PackfileList" of names.
    static void setPackfileList(IZKPropertyMap& map, std::vector<char16_t const*> const& names)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list =
            ZKAPropertyMapList::setNewList(map, kPackfileListToken, kAllocBucketGeneral);
        for (char16_t const* name : names)
        {
            list->addProperty(kPropertyType_unicodestringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                                    kAllocBucketGeneral, ZKUnicodeStringToken(name)));
        }
    }
    // Goes through the bus as a LoadSetting message. All three keys are set on each request, even
    // when no instance or story is given.
    void load(char16_t const* setting, char const* instance = "", char const* story = "")
    {
        ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
        request->setProperty(kSettingToken, ZKUnicodeStringToken(setting), kAllocBucketGeneral);
        request->setProperty(kInstanceNameToken, ZKStringToken(instance), kAllocBucketGeneral);
        request->setProperty(kStoryIDToken, ZKStringToken(story), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::LoadSetting, request));
    }
    // Frames until the change ends (or 100 frames), each with the state before it and hasSetting()
    // during it; the clock moves 100 ms a frame.
    std::vector<std::pair<int, bool>> runChange()
    {
        std::vector<std::pair<int, bool>> frames;
        // The frame limit keeps a stuck change from hanging the run. Reaching it is not a failure
        // here, so callers must check the outcome.
        for (int frame = 0; frame < 100 && mManager.getState() != 0; ++frame)
        {
            // Taken before update(), so the final state 0 is never in the list, and a state that
            // lasts three frames appears three times.
            frames.emplace_back(mManager.getState(), mManager.hasSetting());
            mManager.update();
            mClock.now += 100;
        }
        return frames;
    }
    // Leaves the clock alone, unlike runChange(), so a test can reach state 20 with no time gone
    // by. The ASSERT ends only this helper; the calling test runs on.
    void stepUntil(int state)
    {
        for (int frame = 0; frame < 100 && mManager.getState() != state; ++frame)
        {
            mManager.update();
        }
        ASSERT_EQ(mManager.getState(), state);
    }

    // Members are built in this order and destroyed in reverse. The manager refers to most of
    // those above it and the factory to the log, so the manager stays last and the log stays
    // before the factory.
    std::vector<std::string> mLog;
    QXSettingManagerTestResources mResources;
    QXSettingManagerTestResourceSystem mResourceSystem;
    ZKUGUIDGenerator mGUIDs{1000};
    ZKPropertyKeyToTypeMap mKeyTypes;
    QXSettingManagerTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    RecordingErrorHandler mErrors;
    QXInstanceDataManager mInstances{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mErrors};
    QXSettingManagerTestFactory mFactory{mLog, mBus};
    QXImmediateSettingEntityPreparer mPreparer;
    QXSettingManagerTestClock mClock;
    RecordingReportWriter mReport;
    QXSettingManagerTestSaves mSaves;
    QXSettingManager mManager{mBus, {mResources, mResourceSystem, mInstances, mFactory, mPreparer, mClock, mErrors,
                                     mReport}};
};

TEST_F(QXSettingManagerTest, FirstLoadStepsThroughEveryStateAnnouncesThePhasesAndMakesOneEntityAFrame)
{
    HeardMessages bus(mBus, {QXMessageTypes::SettingIsChanging, ZKAMsg::StopGameSimulation, ZKAMsg::SettingDeactivated,
                             ZKAMsg::SettingFullyUnloaded, QXMessageTypes::ExhibitPlayReset, ZKAMsg::SettingActivated,
                             ZKAMsg::StartStory, ZKAMsg::SettingFullyLoaded});
    // Neither entity lists a packfile, so there is no bundle to wait for and state 13 is missing
    // from the states below.
    addInstance("SampleExhibit", u"Exhibit.xml", {{}, {}});
    EXPECT_EQ(mManager.getBackdropName(), ZKIdentifier(ZKStringToken("None")));
    // The request names a file that is not served. The load succeeds because the instance's own
    // setting file takes its place.
    load(u"Ignored.xml", "SampleExhibit", "ExhibitReady");
    runChange();

    EXPECT_EQ(mManager.getStatesStepped(), "1 2 3 4 5 6 7 8 9 11 12 14 15 16 17 18 19 20 0");
    // Deactivation and unloading are announced although no setting came before, so hearing them
    // does not prove that one existed.
    EXPECT_EQ(bus.types, (std::vector<unsigned int>{QXMessageTypes::SettingIsChanging, ZKAMsg::StopGameSimulation,
                                                    ZKAMsg::SettingDeactivated, ZKAMsg::SettingFullyUnloaded,
                                                    QXMessageTypes::ExhibitPlayReset, ZKAMsg::SettingActivated,
                                                    ZKAMsg::StartStory, ZKAMsg::SettingFullyLoaded}));
    // There is no "delete phase" line, since there was nothing to take apart, and each entity was
    // made by a call of its own.
    EXPECT_EQ(mLog, (std::vector<std::string>{"create", "phase 1", "phase 2", "entity", "entity"}));
    EXPECT_TRUE(mManager.hasSetting());
    EXPECT_EQ(mManager.getBackdropName(), ZKIdentifier(ZKStringToken("Backdrop")));
    // The instance named the exhibit: its file was loaded, under the instance's name.
    ZKURefCountedConstPtr<IZKPropertyMap> const data = mManager.getSetting()->getSettingData();
    EXPECT_EQ(data->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier()), ZKIdentifier(ZKStringToken("Exhibit")));
    EXPECT_EQ(data->getStringToken(kInstanceNameToken, ZKStringToken()), ZKStringToken("SampleExhibit"));
    // The change saves once even though it replaces no setting.
    EXPECT_EQ(mSaves.saves, 1);
    ASSERT_EQ(mReport.lines.size(), 1u);
    EXPECT_NE(mReport.lines[0].find("Exhibit.xml, instance \"SampleExhibit\", states 1 2 3"), std::string::npos);
    EXPECT_NE(mReport.lines[0].find("2 entities"), std::string::npos);
    EXPECT_TRUE(mErrors.reports.empty());

    mLog.clear();
    // With the change over, update() is passed on to the setting and does nothing else that the
    // log would show.
    mManager.update();
    EXPECT_EQ(mLog, (std::vector<std::string>{"update"}));
}

TEST_F(QXSettingManagerTest, SettingIsHiddenWhileTakenApartAndBuiltAndLaterLoadsLastOverThreeSeconds)
{
    // Set before the first load, because the setting made there is the one the second load takes
    // apart.
    mFactory.deleteCalls = 3;
    load(u"Other.xml");
    runChange();
    load(u"Exhibit.xml");
    // Read before any frame runs, so it is the time from which the minimum duration counts.
    unsigned int const requested = mClock.now;
    std::vector<std::pair<int, bool>> const frames = runChange();
    std::map<int, bool> hasSetting;
    int framesIn20 = 0;
    for (auto const& [state, has] : frames)
    {
        // Later frames overwrite earlier ones, so this keeps the answer from the last frame of
        // each state.
        hasSetting[state] = has;
        framesIn20 += state == 20 ? 1 : 0;
    }
    // Only states that stand between two updates show up here. Others from the first test's list,
    // such as 11, 12 and 14, are entered and left within one call. The setting is gone from state
    // 3 on and back from 17.
    EXPECT_EQ(hasSetting, (std::map<int, bool>{{2, true}, {3, false}, {4, false}, {5, false}, {6, false},
                                               {7, false}, {8, false}, {9, false}, {15, false}, {16, false},
                                               {17, true}, {18, true}, {19, true}, {20, true}}));
    // The old setting needed three calls to be taken apart, one a frame.
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "delete phase"), 3);
    // The last frame in 20 ran at more than 3000 ms from the request; the one before at 3000 or less.
    EXPECT_GT(framesIn20, 1);
    // runChange() adds 100 after the last update too, so that update ran at now - 100. If it ran
    // 3100 ms after the request, now is 3200 past it, and the two checks compare 3100 and 3000
    // with the limit of 3000.
    EXPECT_GT(mClock.now - 100 - requested, QXSettingManager::kMinimumChangeMilliseconds);
    EXPECT_LE(mClock.now - 200 - requested, QXSettingManager::kMinimumChangeMilliseconds);
}

TEST_F(QXSettingManagerTest, ExactlyThreeSecondsStillWaits)
{
    // Loads one setting first, so that the change being timed has a setting to replace.
    load(u"Other.xml");
    runChange();
    load(u"Exhibit.xml");
    unsigned int const requested = mClock.now;
    stepUntil(20);
    // The clock has not moved since the request, so this puts the elapsed time at exactly the
    // minimum. The change must still wait, and one millisecond more ends it: the limit has to be
    // passed, not just reached.
    mClock.now = requested + QXSettingManager::kMinimumChangeMilliseconds;
    mManager.update();
    EXPECT_EQ(mManager.getState(), 20);
    mClock.now += 1;
    mManager.update();
    EXPECT_EQ(mManager.getState(), 0);
}

TEST_F(QXSettingManagerTest, CleanUpWaitsForIdleFrames)
{
    load(u"Other.xml");
    // With the resource system never idle, five frames in a row leave the change in state 2; a
    // single idle frame then lets it go on.
    mResourceSystem.idle = false;
    for (int frame = 0; frame < 5; ++frame)
    {
        mManager.update();
    }
    EXPECT_EQ(mManager.getState(), 2);
    mResourceSystem.idle = true;
    mManager.update();
    EXPECT_EQ(mManager.getState(), 3);
}

TEST_F(QXSettingManagerTest, SharedPackfilesArePrecachedOnceAndOnlyTheAwaitedBundleAdvancesTheChange)
{
    HeardMessages bundles(mBus, {ZKAMsg::AddResourceBundle, ZKAMsg::RemoveResourceBundle});
    // "shared.pkg" is listed by both entities but may be asked for once, so this instance needs
    // two bundles, not three.
    addInstance("First", u"Exhibit.xml", {{u"a.pkg", u"shared.pkg"}, {u"shared.pkg"}});
    addInstance("Second", u"Other.xml", {{u"b.pkg"}});
    load(u"", "First");
    stepUntil(13);
    EXPECT_EQ(std::count(bundles.types.begin(), bundles.types.end(), ZKAMsg::AddResourceBundle), 2);

    // A new request abandons the first change while its last bundle loads.
    load(u"", "Second");
    // The new request takes effect inside the dispatch: the change goes from waiting in 13
    // straight back to 2, without an update.
    EXPECT_EQ(mManager.getState(), 2);
    stepUntil(13);
    // This bundle was wanted by the abandoned change. The second one waits for "b.pkg", so a late
    // arrival must not move it.
    mBus.dispatchMessage(ZKUnicodeStringTokenMessage(QXMessageTypes::SettingBundleLoaded, u"shared.pkg"));
    EXPECT_EQ(mManager.getState(), 13);
    // The awaited bundle moves the change on within the dispatch, through 14 to 15, with no frame
    // in between.
    mBus.dispatchMessage(ZKUnicodeStringTokenMessage(QXMessageTypes::SettingBundleLoaded, u"b.pkg"));
    EXPECT_EQ(mManager.getState(), 15);
    // The list starts again with each request, so nothing of the abandoned change is left in it.
    EXPECT_EQ(mManager.getStatesStepped(), "1 2 3 4 5 6 7 8 9 11 12 13 14 15");
    // The abandoned change's bundles were removed when the second began.
    EXPECT_EQ(std::count(bundles.types.begin(), bundles.types.end(), ZKAMsg::RemoveResourceBundle), 2);
}

TEST_F(QXSettingManagerTest, UnloadableSettingKeepsTheOldOneWithOneReport)
{
    load(u"Exhibit.xml");
    runChange();
    // Created after the first load, so it hears only what the failing request causes.
    HeardMessages changing(mBus, {QXMessageTypes::SettingIsChanging});
    load(u"Missing/Nowhere.xml");
    // The file is tried before anything is announced or taken apart. A failure therefore leaves
    // state 0, the old setting and no SettingIsChanging message.
    EXPECT_EQ(mManager.getState(), 0);
    EXPECT_TRUE(mManager.hasSetting());
    EXPECT_TRUE(changing.types.empty());
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("Missing/Nowhere.xml"), std::string::npos);

    // Save and quit then behaves as with no change under way.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    // Reaching state 2 shows that the refused request left nothing behind that would block the
    // next change.
    EXPECT_EQ(mManager.getState(), 2);
}

TEST_F(QXSettingManagerTest, SaveAndQuitByState)
{
    struct Case
    {
        int state;
        bool saveDone;
    };
    load(u"Other.xml");
    runChange();
    load(u"Exhibit.xml");
    // One change serves all cases, so the states must rise: stepUntil() only moves forward. At 2
    // and 6 the save is still in progress after the call; from 7 on it is reported done at once.
    for (Case const& c : {Case{2, false}, Case{6, false}, Case{7, true}, Case{8, true}, Case{18, true}, Case{20, true}})
    {
        stepUntil(c.state);
        // Marks a save as in progress again for each case, since the call in an earlier case may
        // have ended it.
        ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
        mManager.unloadSettingAndSaveToExit();
        EXPECT_EQ(!ResetShutdownHandler::isSaveInProgress(), c.saveDone) << "state " << c.state;
        // Asking to quit during a change must not move that change to another state.
        EXPECT_EQ(mManager.getState(), c.state);
    }
    // Lets the change finish, so the same call is next made with none under way. It then starts a
    // change of its own, to the startup setting.
    runChange();

    HeardMessages changing(mBus, {QXMessageTypes::SettingIsChanging});
    mManager.unloadSettingAndSaveToExit();
    EXPECT_EQ(changing.types.size(), 1u);
    runChange();
    EXPECT_EQ(mManager.getSetting()->getSettingData()->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier()),
              ZKIdentifier(ZKStringToken("Startup")));
    // The save mark is static and outlives the fixture, so it is cleared here to keep it out of
    // other tests.
    ResetShutdownHandler::saveDone();
}

TEST_F(QXSettingManagerTest, SaveAndQuitWithoutALoadableStartupSettingStillLetsTheProgramEnd)
{
    // Without this file no change to the startup setting can start, so there is none whose
    // progress could end the save. The manager has to end it by itself, or the program would go on
    // waiting.
    mResources.files.erase(QXSettingManager::kStartupSettingName);
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    // No update() was called, so the save must have ended within the dispatch.
    EXPECT_FALSE(ResetShutdownHandler::isSaveInProgress());
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(QXSettingManagerTest, MissingCollisionLayersGiveDefaultsWithAReport)
{
    // The layers are optional: the change still completes, the factory is given null in their
    // place, and one report names the file.
    mResources.files.erase(QXSettingManager::kCollisionLayersName);
    load(u"Other.xml");
    runChange();
    EXPECT_TRUE(mManager.hasSetting());
    EXPECT_FALSE(mFactory.collisionLayers);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("collisionlayers.xml"), std::string::npos);
}

TEST_F(QXSettingManagerTest, TheSecondSetUpPhaseWaitsUntilTheSoundBanksArePrecached)
{
    QXSettingManagerTestSound sound(mGUIDs);
    mManager.setSoundManager(&sound);
    load(u"Other.xml");
    stepUntil(17);
    // The setting is already visible in state 17 with its first phase done; only the second phase
    // waits for the banks.
    for (int frame = 0; frame < 3; ++frame)
    {
        mManager.update();
        EXPECT_EQ(mManager.getState(), 17);
        EXPECT_TRUE(mManager.hasSetting());
    }
    EXPECT_EQ(mLog, (std::vector<std::string>{"create", "phase 1"}));
    sound.done = true;
    mManager.update();
    EXPECT_EQ(mManager.getState(), 18);
    EXPECT_EQ(mLog.back(), "phase 2");
    // The sound manager is a local that ends before the fixture's manager does, so the pointer is
    // taken back here.
    mManager.setSoundManager(nullptr);
}

// An animal without packfile groups of its own takes its family's, for the setting's category; an
// entity with groups never falls back on its own list.
TEST_F(QXSettingManagerTest, EntityPackfilesFollowTheGroupsOfTheEntityOrElseOfItsFamily)
{
    ZKPropertyKey const exhibit(ZKStringToken("ExhibitCategory"));
    // Nests three maps: the holder has the groups, the groups have one map for the exhibit
    // category, and that map has the list. The result serves as family data or as an entity.
    auto groups = [this, &exhibit](std::vector<char16_t const*> const& names) {
        ZKURefCountedPtr<IZKPropertyMap> const group = newMap();
        setPackfileList(*group, names);
        ZKURefCountedPtr<IZKPropertyMap> const all = newMap();
        all->setProperty(exhibit, group, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const holder = newMap();
        holder->setProperty(kPackfileListGroupsToken, all, kAllocBucketGeneral);
        return holder;
    };
    QXSettingManagerTestFamilies families;
    // "Zebra" has a group for the category, "Lion" has a group map with nothing in it, and "Okapi"
    // is left out so that it has no family data at all.
    families.families["Zebra"] = groups({u"ZebraExhibit.pkg"});
    families.families["Lion"] = newMap();
    families.families["Lion"]->setProperty(kPackfileListGroupsToken, newMap(), kAllocBucketGeneral);

    struct Entity
    {
        char const* family;
        std::vector<char16_t const*> own;
        std::vector<char16_t const*> ownGroup;
    };
    ZKPropertyVector entities;
    // In order: the Zebra family's group replaces the entity's own list; Lion gives nothing, since
    // its groups lack the category; an entity's own group beats both its family and its own list;
    // Okapi and the entity without a family fall back on their own lists. Five entities thus give
    // four names.
    for (Entity const& e : {Entity{"Zebra", {u"ZebraOwn.pkg"}, {}}, Entity{"Lion", {u"LionOwn.pkg"}, {}},
                            Entity{"Zebra", {u"Own.pkg"}, {u"OwnGroup.pkg"}}, Entity{"Okapi", {u"Okapi.pkg"}, {}},
                            Entity{nullptr, {u"Plain.pkg"}, {}}})
    {
        // An entity without a group is a new map already appended to the list. One with a group is
        // made by the lambda and has to be added by hand below.
        ZKURefCountedPtr<IZKPropertyMap> const entity =
            e.ownGroup.empty() ? ZKAPropertyMapList::appendNewMap(entities, kAllocBucketGeneral, kAllocBucketGeneral)
                               : groups(e.ownGroup);
        if (!e.ownGroup.empty())
        {
            entities.addProperty(kPropertyType_propertymap,
                                 ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entity));
        }
        // A null family leaves the key out, which gives the case of an entity that belongs to no
        // family.
        if (e.family != nullptr)
        {
            entity->setProperty(kAnimalFamilyToken, ZKStringToken(e.family), kAllocBucketGeneral);
        }
        setPackfileList(*entity, e.own);
    }
    ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
    setting->setProperty(kSettingCategoryToken, exhibit, kAllocBucketGeneral);

    // The packfile rules are tested on this class directly, without running a change.
    QXSettingPackfiles packfiles(mBus, &families, mResources, mManager);
    packfiles.addEntityPackfilesToPrecacheList(*setting, &entities);
    EXPECT_EQ(packfiles.getPrecacheList(),
              (QXSettingPackfiles::Names{ZKUnicodeStringToken(u"ZebraExhibit.pkg"), ZKUnicodeStringToken(u"OwnGroup.pkg"),
                                         ZKUnicodeStringToken(u"Okapi.pkg"), ZKUnicodeStringToken(u"Plain.pkg")}));
}

// The instance being loaded becomes the instance data's current one before the setting is made, so
// build records land in it; once the entities stand, its recorded slots are placed, and every slot
// only at the instance's first load.
TEST_F(QXSettingManagerTest, BuildItemsArePlacedFromTheLoadingInstanceWithDefaultsTheFirstTime)
{
    TestEntityMgr entities(mBus);
    // Set before the load, because the factory hands this pointer to each setting at creation.
    mFactory.entities = &entities;
    unsigned int guid = 1;
    for (char const* name : {"Fence", "Lawn"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, guid++, kAllocBucketGeneral);
        map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                         kAllocBucketGeneral);
        // The name is what a build record refers to: the record added below is for "Fence", while
        // "Lawn" gets none.
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kBuildingPointToken, newMap(), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const slot(new ZKEntity(map));
        entities.adopt(slot);
        entities.addEntityToWorld(*slot);
    }
    HeardMessages placed(mBus, {ZKAMsg::PlaceBuildItem});
    addInstance("SampleExhibit", u"Exhibit.xml", {});

    load(u"Exhibit.xml", "SampleExhibit");
    // Stops while the setting is being built and before any item is placed, so the record added
    // next must go to the instance being loaded.
    stepUntil(16);
    mInstances.addBuildData(ZKABuildData(ZKStringToken("Fence"), 0, ZKUResourceName(u"Items/Bush.dsc"), 0, false, false));
    ASSERT_NE(mInstances.getBuildData(0, ZKStringToken("Fence")), nullptr) << "the loading instance is current";
    runChange();
    // One message for the recorded "Fence" and one default each for "Fence" and "Lawn": 1 + 2 = 3.
    EXPECT_EQ(placed.types.size(), 3u) << "the recorded slot, then both slots for their defaults";

    // The heard messages add up over the test, so the first load's three are dropped before the
    // second is counted.
    placed.types.clear();
    load(u"Exhibit.xml", "SampleExhibit");
    runChange();
    // The record survived from the first load and the defaults are not repeated, which leaves
    // "Fence" alone.
    EXPECT_EQ(placed.types.size(), 1u) << "only the recorded slot";
    EXPECT_TRUE(mErrors.reports.empty());
}
