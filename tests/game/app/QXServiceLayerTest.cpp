#include "game/app/QXServiceLayer.h"
#include "core/file/WiiFileHandleAsynchronous.h"
#include "core/file/WiiFileHandleSynchronous.h"
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactory.h"
#include "entity/IZKControllerFactoryManager.h"
#include "entity/ZKCacheable.h"
#include "entity/ZKEntity.h"
#include "entity/selection/ZKEntitySelectionFactory.h"
#include "entity/selection/ZKFadeSelection.h"
#include "game/app/QXFactoryFactoryWii.h"
#include "game/app/QXGame.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXServiceFactory.h"
#include "game/app/QXStartupArgs.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKACategoryGameStateTrackingManager.h"
#include "logic/gamestate/ZKAGameStateTrackingSystem.h"
#include "logic/gamestate/ZKATaskChangeManager.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/rules/ZKTimeOutComparisonFactory.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "logic/tasks/TaskTestSupport.h"
#include "logic/tasks/ZKAHighScoreTable.h"
#include "logic/tasks/ZKARecentTasks.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/TexturedQuad.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRMsg.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALResult.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/material/ZKRMaterialTranslator.h"
#include "render/model/IZKRMorphDescLoader.h"
#include "render/model/PositionMeshSource.h"
#include "render/model/ZKRModelAttachmentsInfo.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphInstance.h"
#include "render/model/ZKRMorphableMeshSourceProcessor.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAGameUserSettings.h"
#include "resource/ZKATokenConstants.h"
#include "resource/ZKRoundRobinScheduler.h"
#include "support/DrawnFrames.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"
#include "support/SteppedClock.h"

#include "console/DVD.h"
#include "console/KPAD.h"
#include "console/NAND.h"
#include "console/VI.h"
#include "console/WPAD.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/ResetShutdownHandler.h"
#include "game/app/QXExternalMenuController.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "platform/console/GXDrawing.h"
#include "platform/console/StandInFolder.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The console's pump, without its return to the menu: a system layer destroyed by an earlier test
// left the class-level shut-down flag set.
struct PumpingSAL : SALWii
{
    bool update() override { return OSStandInPump(); }
};

} // namespace

namespace
{
// Makes controllers that count their updates.
class CountingControllerFactory final : public IZKControllerFactory
{
public:
    explicit CountingControllerFactory(int& updates) : mUpdates(updates) {}
    IZKController* createController(IZKUMessageHandler&, ZKEntityHandle&,
                                    ZKURefCountedPtr<IZKPropertyMap>) override
    {
        struct Counting final : IZKController
        {
            explicit Counting(int& updates) : updates(updates) {}
            void processMessage(ZKUMessage const&) override {}
            void update() override { ++updates; }
            unsigned int getId() const override { return 0; }
            int& updates;
        };
        return new Counting(mUpdates);
    }

private:
    int& mUpdates;
};

// Every bundle request and release heard on the bus, as "+name" and "-name".
class BundleRequests : public ZKUListener
{
public:
    BundleRequests(IZKUMessageHandler& bus, std::vector<std::string>& log) : ZKUListener(bus), mLog(log)
    {
        bus.subscribeToMessage(ZKAMsg::AddResourceBundle, this);
        bus.subscribeToMessage(ZKAMsg::RemoveResourceBundle, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const& bundle = static_cast<ZKUnicodeStringTokenMessage const&>(message);
        ZKString name;
        name.convert(bundle.getValue().getStr().c_str());
        mLog.push_back((message.getTypeId() == ZKAMsg::AddResourceBundle ? "+" : "-") +
                       std::string(name.c_str()));
    }

private:
    std::vector<std::string>& mLog;
};

// The service factory, logging the services it makes and the bundles requested on its bus in one
// sequence.
class RecordingServiceFactory : public QXServiceFactory
{
public:
    ZKAGameUserSettings* createGameUserSettings(QXStartupArgs const& args) override
    {
        log.push_back("user settings");
        return QXServiceFactory::createGameUserSettings(args);
    }
    IZKPropertyMapAllocator* createPropertyMapPool() override
    {
        log.push_back("property-map pool");
        return QXServiceFactory::createPropertyMapPool();
    }
    IZKUXMLAllocator* createXMLPool() override
    {
        log.push_back("XML pool");
        return QXServiceFactory::createXMLPool();
    }
    IZKUMessageHandler* createMessageManager() override
    {
        log.push_back("message bus");
        bus = QXServiceFactory::createMessageManager();
        return bus;
    }
    // The bundle messages have their ids once the registry is made.
    QXMessageRegistrationManager* createMessageRegistry() override
    {
        log.push_back("message registry");
        QXMessageRegistrationManager* registry = QXServiceFactory::createMessageRegistry();
        requests = std::make_unique<BundleRequests>(*bus, log);
        return registry;
    }
    QXTimeHandler* createGameSimulationTimeHandler(IZKUMessageHandler& bus, IZKTimeProvider const& clock,
                                                   unsigned int start) override
    {
        log.push_back("game time");
        return QXServiceFactory::createGameSimulationTimeHandler(bus, clock, start);
    }
    ZKPropertyKeyToTypeMap* createPropertyKeyToTypeMap() override
    {
        log.push_back("key types");
        return QXServiceFactory::createPropertyKeyToTypeMap();
    }
    void initializeSALServices(unsigned int& start) override
    {
        log.push_back("system services");
        QXServiceFactory::initializeSALServices(start);
    }
    QXLoaderRegistrarXML*
    createLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources,
                             IZKUMessageHandler& bus, IZKUMessageFactory& messages,
                             ZKPropertyMapFactory const& maps, IZKSettingManager& settings,
                             IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random,
                             IZKUGUIDGenerator& guids, IZKUTimekeeper const& time) override
    {
        log.push_back("XML loaders");
        return QXServiceFactory::createLoaderRegistrarXML(loaders, resources, bus, messages, maps, settings,
                                                          predicates, random, guids, time);
    }
    QXSaverRegistrarXML* createSaverRegistrarXML(ZKPropertyMapSaverXML& saver, ZKUIMessageTypeIDFinder& types,
                                                 ZKAGameUserSettings const& settings,
                                                 IZKByteSwizzler const& swizzler) override
    {
        log.push_back("XML savers");
        return QXServiceFactory::createSaverRegistrarXML(saver, types, settings, swizzler);
    }
    ZKPropertyKeyRegistry* createPropertyRegistry(IZKUMessageHandler& bus, IZKAResourceSystem& resources,
                                                  ZKPropertyKeyToTypeMap& keyTypes,
                                                  IZKUResourceManager& manager,
                                                  IZKErrorHandler& errors) override
    {
        log.push_back("property registry");
        return QXServiceFactory::createPropertyRegistry(bus, resources, keyTypes, manager, errors);
    }
    ZKRRenderer* createRenderer(IZKUMessageHandler& bus, IZKUResourceManager& resources, ZKUUniqueID& ids,
                                ZKUTimekeeper const& time) override
    {
        log.push_back("renderer");
        return noRenderer ? nullptr : QXServiceFactory::createRenderer(bus, resources, ids, time);
    }
    unsigned int initRenderer(RALSetupInfo& setup, ZKRRenderer* renderer) override
    {
        return failingRendererStart ? kRALResultNoDevice : QXServiceFactory::initRenderer(setup, renderer);
    }

    bool noRenderer = false;
    bool failingRendererStart = false;

    std::vector<std::string> log;
    IZKUMessageHandler* bus = nullptr;
    std::unique_ptr<BundleRequests> requests;
};

// A copy of the baked sample disc in a folder of its own for one test, removed with it.
class ScratchDisc
{
public:
    ScratchDisc()
        : mRoot(std::filesystem::temp_directory_path() / ("zoo-disc-" + std::to_string(getpid()))),
          mPrevious(DVDStandInGetRoot())
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(ZK_SAMPLE_DISC, mRoot, std::filesystem::copy_options::recursive);
        DVDStandInSetRoot(mRoot.c_str());
    }
    ~ScratchDisc()
    {
        DVDStandInSetRoot(mPrevious.c_str());
        std::filesystem::remove_all(mRoot);
    }
    void putFile(char const* path, std::string const& bytes) const
    {
        std::ofstream(mRoot / path, std::ios::binary) << bytes;
    }
    void putPackage(char const* name, std::string const& bytes) const
    {
        std::ofstream(mRoot / "data/Wii/00_Retail" / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path mRoot;
    std::string mPrevious;
};

struct StartUp
{
    // Each program starts on empty flash storage of its own.
    explicit StartUp(ScratchDisc const&) : previousFlashRoot(NANDStandInGetRoot())
    {
        NANDStandInSetRoot(flash.path().string().c_str());
        SAL::setInstance(&sal);
    }
    ~StartUp()
    {
        SAL::setInstance(nullptr);
        NANDStandInSetRoot(previousFlashRoot.c_str());
    }

    std::string previousFlashRoot;
    StandInFolder flash;
    PumpingSAL sal;
    RecordingReportWriter writer;
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    RecordingServiceFactory serviceFactory;
};

TEST(QXServiceLayerTest, BuildsItsServicesAndLoadsTheStartUpContentInOrder)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        std::vector<std::string> const expected = {"user settings",
                                                   "property-map pool",
                                                   "XML pool",
                                                   "message bus",
                                                   "message registry",
                                                   "game time",
                                                   "key types",
                                                   "system services",
                                                   "renderer",
                                                   "+Loading2.pkg",
                                                   "+HBM_eng.pkg",
                                                   "XML loaders",
                                                   "XML savers",
                                                   "property registry",
                                                   "+PropertyKeys.pkg",
                                                   "-PropertyKeys.pkg",
                                                   "+Loading3.pkg",
                                                   "+Loading3Transient.pkg",
                                                   "+LanguageStartup.pkg",
                                                   "-Loading3Transient.pkg",
                                                   "+Loading4.pkg"};
        EXPECT_EQ(startUp.serviceFactory.log, expected);
        // The keys file is read with the XML loaders, while its package's content is held.
        ZKPropertyKeyToTypeMap const& keyTypes = services.getPropertyKeyToTypeMap();
        EXPECT_EQ(keyTypes.at(kZooNameToken), kPropertyType_unicodestring);
        ASSERT_TRUE(keyTypes.contains(ZKPropertyKey(ZKStringToken("BenchSeats"))));
        EXPECT_EQ(keyTypes.at(ZKPropertyKey(ZKStringToken("BenchSeats"))), kPropertyType_int);
        EXPECT_EQ(keyTypes.at(ZKPropertyKey(ZKStringToken("PaintColour"))), kPropertyType_vector3);
        EXPECT_TRUE(services.isStartupContentComplete());
        EXPECT_EQ(services.getResourceSystem().getState(), 1);
        // The renderer is the global one, over the console device, with the settings' set-up; the
        // screen stays black until a first scene.
        ASSERT_NE(services.getRenderer(), nullptr);
        EXPECT_EQ(gR, services.getRenderer());
        RALSetupInfo const& setup = gR->getRenderSetupInfo();
        EXPECT_EQ(setup.gamma, 1.0f);
        EXPECT_TRUE(setup.antiAliasing);
        EXPECT_TRUE(setup.waitForVsync);
        EXPECT_FALSE(setup.lastFlag);
        EXPECT_EQ(setup.width, static_cast<unsigned int>(services.getUserSettings().getScreenWidth()));
        EXPECT_NE(dynamic_cast<RALDeviceWii*>(gR->getRALDevice()), nullptr);
        EXPECT_TRUE(gR->getBlack());
        // It owns its buffers: the buffer manager and both streaming buffers at their sizes.
        EXPECT_NE(gR->getBufferMgr(), nullptr);
        ASSERT_NE(ZKRStreamingVertexBuffer::instance(), nullptr);
        EXPECT_EQ(ZKRStreamingVertexBuffer::instance()->getBufferSize(), 524288);
        ASSERT_NE(ZKRStreamingIndexBuffer::instance(), nullptr);
        EXPECT_EQ(ZKRStreamingIndexBuffer::instance()->getNumIndices(), 65535);
        // The game's registrars have filled the comparison and action factories.
        ZKURefCountedPtr<IZKPropertyMap> const group(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        group->setProperty(kComparisonTypeToken, ZKComparisonFactoryTypes::kAndGroup, kAllocBucketGeneral);
        std::unique_ptr<IZKComparison> const emptyTest(services.getComparisonFactories().create(group));
        EXPECT_NE(emptyTest, nullptr);
        ZKURefCountedPtr<IZKPropertyMap> const actions(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        actions->setProperty(kActionTypeToken, ZKActionFactoryTypes::kActionGroup, kAllocBucketGeneral);
        std::unique_ptr<IZKAction> const emptyGroup(services.getActionFactories().create(actions));
        EXPECT_NE(emptyGroup, nullptr);
        // The action factories make controller actions through the program's controller factories.
        int updates = 0;
        services.getControllerFactories().addControllerFactory(ZKControllerFactoryTypes::kActor,
                                                               new CountingControllerFactory(updates));
        actions->setProperty(kActionTypeToken, ZKActionFactoryTypes::kControllerActionAdapter,
                             kAllocBucketGeneral);
        actions->setProperty(kControllerFactoryTypeToken, ZKControllerFactoryTypes::kActor,
                             kAllocBucketGeneral);
        std::unique_ptr<IZKAction> const controllerAction(services.getActionFactories().create(actions));
        ASSERT_NE(controllerAction, nullptr);
        controllerAction->execute();
        EXPECT_EQ(updates, 1);
        // The cache scheduler marks what is added to it, one per update, after the entries it
        // already holds (the care tools' ray pickers).
        ZKCacheable first;
        ZKCacheable second;
        unsigned long const held = services.getCacheScheduler().getEntryCount();
        services.getCacheScheduler().add(&first);
        services.getCacheScheduler().add(&second);
        for (unsigned long update = 0; update <= held && !first.isDirty(); ++update)
        {
            services.getCacheScheduler().update();
        }
        EXPECT_TRUE(first.isDirty());
        EXPECT_FALSE(second.isDirty());

        // The game's start-up asks for the strap screen, says what start-up did and runs.
        OSStandInSetFrameLimit(2);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        EXPECT_EQ(startUp.serviceFactory.log.back(), "+US_ENG_StrapScreen.pkg");
        startUp.serviceFactory.requests.reset();
    }
    std::vector<std::string> const& lines = startUp.writer.lines;
    auto const summary =
        std::ranges::find_if(lines, [](std::string const& line) { return line.starts_with("Start-up: "); });
    ASSERT_NE(summary, lines.end());
    EXPECT_NE(summary->find("keys declared from data 34; reports written 0"), std::string::npos) << *summary;
    EXPECT_NE(summary->find("startup/placeholder.pmp"), std::string::npos) << *summary;
    for (std::string const& line : lines)
    {
        EXPECT_EQ(line.find("incomplete"), std::string::npos) << line;
    }
}

// The baked sample map stores its enumerated values by name; the running program's converters give
// them back as the enumerations' values.
TEST(QXServiceLayerTest, EnumeratedValuesOfTheSampleMapLoadByName)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        ZKURefCountedConstPtr<IZKPropertyMap> const map =
            services.getResourceSystem().getResourceManager().loadTypedConst<IZKPropertyMap>(
                ZKUResourceName(u"Config/SampleDisc.pmp"), true, kResourceTypePMap);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->size(), 6u);
        struct Case
        {
            char const* key;
            int value;
        } const cases[] = {{"HabitatSource", 1}, {"GateOpen", 1}, {"KeeperFocus", 3}, {"GreetingStage", 1}};
        for (Case const& c : cases)
        {
            ZKPropertyValue const& value = (*map)[ZKPropertyKey(ZKStringToken(c.key))];
            EXPECT_EQ(value.get<int>(), c.value) << c.key;
        }
        EXPECT_NE((*map)[ZKPropertyKey(ZKStringToken("HabitatSource"))].tryGet<ZKDataSourceType>(), nullptr);
    }
    for (std::string const& line : startUp.writer.lines)
    {
        EXPECT_EQ(line.find("Unknown name"), std::string::npos) << line;
    }
}

// A message that data names but no one registered is reported, not made silently into none.
TEST(QXServiceLayerTest, AnUnregisteredMessageNameIsReported)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    EXPECT_EQ(ZKUMessageFactory::getMessageFactory()->createMessage(ZKStringToken("NoSuchMessage")), nullptr);
    EXPECT_EQ(std::ranges::count_if(startUp.writer.lines, [](std::string const& line)
                                    { return line.find("Unknown message type \"NoSuchMessage\".") != std::string::npos; }),
              1);
}

// The disc file stores the token constants as "UnsignedInt"; they are read through getInt.
TEST(QXServiceLayerTest, TokenConstantsHoldTheDiscFilesValues)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        // "Economy/TokenConstants.xml" of the sample disc: 20 hearts for 2 tokens, stored unsigned
        // (the built-in defaults are 10 and 1).
        EXPECT_EQ(services.getTokenConstants().getHeartDelta(), 20);
        EXPECT_EQ(services.getTokenConstants().getTokensAwardedOnHeartDelta(), 2);
    }
}

// The tapir's attachment information loads from the baked disc through the program's resource
// manager; a name climbing out of the content root is refused there and reported.
TEST(QXServiceLayerTest, TheTapirsAttachmentInformationLoadsFromTheDisc)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
        ZKURefCountedPtr<IZKPropertyMap> const entity(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        entity->setProperty(kMeshAttachmentsToken, ZKUnicodeString(u"Animals/Tapir/TapirAttachments.pmp"),
                            kAllocBucketGeneral);
        RecordingErrorHandler errors;
        std::unique_ptr<ZKRModelAttachmentsInfo> const info(
            ZKRModelAttachmentsInfo::loadForEntity(*entity, resources, errors));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getNumGroups(), 2u) << "hats and collars";
        ZKRModelAttachmentGroup const* const hats = info->getGroup(ZKStringToken("Hats"));
        ASSERT_NE(hats, nullptr);
        EXPECT_TRUE(hats->isOptional());
        EXPECT_EQ(hats->getRigidBoneName(), ZKStringToken("Head"));
        ZKRModelAttachmentGroup::Names all;
        info->getAllAttachments(all);
        EXPECT_EQ(hats->getAttachments(), (ZKRModelAttachmentGroup::Names{ZKStringToken("TapirStrawHat"),
                                                                          ZKStringToken("TapirFlowerCrown")}));
        ZKRModelAttachmentGroup const* const collars = info->getGroup(ZKStringToken("Collars"));
        ASSERT_NE(collars, nullptr);
        EXPECT_EQ(collars->getRigidBoneName(), ZKStringToken("Neck"));
        EXPECT_EQ(collars->getAttachments(), (ZKRModelAttachmentGroup::Names{ZKStringToken("TapirCollar")}));
        EXPECT_EQ(all.size(), 3u);

        entity->setProperty(
            kMeshAttachmentsToken,
            ZKUnicodeString(u"../disc/data/00_Retail/Animals/Tapir/00_Retail/TapirAttachments.pmp"),
            kAllocBucketGeneral);
        EXPECT_EQ(ZKRModelAttachmentsInfo::loadForEntity(*entity, resources, errors), nullptr);
        EXPECT_EQ(errors.reports.size(), 1u);
    }
}

TEST(QXServiceLayerTest, AnUnreadableStartUpPackageEndsStartUp)
{
    ScratchDisc const disc;
    disc.putPackage("Loading3.pkg", "not a package");
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        EXPECT_FALSE(services.isStartupContentComplete());
        EXPECT_EQ(services.createAndRunGame(), 1);
        EXPECT_EQ(services.getGame(), nullptr) << "the game never starts";
    }
    std::vector<std::string> const& lines = startUp.writer.lines;
    EXPECT_NE(std::ranges::find(lines, "Package could not be read: data/Wii/00_Retail/Loading3.pkg"),
              lines.end());
    EXPECT_NE(std::ranges::find(lines,
                                "Pre-game resources are incomplete: a resource bundle's package could not be "
                                "read."),
              lines.end());
}

TEST(QXServiceLayerTest, ARendererThatCannotBeMadeOrStartedEndsStartUp)
{
    struct
    {
        bool noRenderer;
        char const* report;
    } const cases[] = {{true, "The renderer could not be made."},
                       {false, "The renderer could not start (result 0x28002)."}};
    for (auto const& c : cases)
    {
        ScratchDisc const disc;
        StartUp startUp(disc);
        startUp.serviceFactory.noRenderer = c.noRenderer;
        startUp.serviceFactory.failingRendererStart = !c.noRenderer;
        {
            QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory,
                                    startUp.serviceFactory);
            startUp.serviceFactory.requests.reset();
            EXPECT_EQ(services.createAndRunGame(), 1);
            EXPECT_EQ(services.getGame(), nullptr) << "the game never starts";
            EXPECT_EQ(gR, nullptr);
        }
        EXPECT_NE(std::ranges::find(startUp.writer.lines, c.report), startUp.writer.lines.end()) << c.report;
    }
}

TEST(QXServiceLayerTest, InstallsTheSharedServicesForItsLifeAndRemovesThemAfter)
{
    ScratchDisc const disc;
    PumpingSAL sal;
    SAL::setInstance(&sal);
    SALReportWriter writer(sal);
    QXStartupArgs args;
    QXFactoryFactoryWii factoryFactory;
    QXServiceFactory serviceFactory;
    {
        QXServiceLayer services(args, writer, factoryFactory, serviceFactory);
        EXPECT_NE(IZKPropertyMapAllocator::sSingleton, nullptr);
        EXPECT_NE(WiiFileHandleSynchronous::smpOpticalDisc, nullptr);
        EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, WiiFileHandleSynchronous::smpOpticalDisc);
        EXPECT_NE(ZKUXMLAllocatorSingleton::get(), nullptr);
        EXPECT_EQ(IZKUMessageHandler::getMessageManager(), &services.getMessageHandler());
        EXPECT_EQ(ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken("ExitApp")), 7u);
        EXPECT_EQ(ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken("LoadSetting")),
                  5021u);
        EXPECT_EQ(services.getPropertyKeyToTypeMap().at(kZooNameToken), kPropertyType_unicodestring);

        ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        EXPECT_NE(map.get(), nullptr);
        EXPECT_NE(ZKPropertyMapFactory().getEmptyPropertyMap().get(), nullptr);
        // The game loop runs until the system pump ends it.
        OSStandInSetFrameLimit(3);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
    }
    EXPECT_EQ(IZKPropertyMapAllocator::sSingleton, nullptr);
    EXPECT_EQ(WiiFileHandleSynchronous::smpOpticalDisc, nullptr);
    EXPECT_EQ(WiiFileHandleAsynchronous::smpOpticalDisc, nullptr);
    EXPECT_EQ(ZKUXMLAllocatorSingleton::get(), nullptr);
    EXPECT_EQ(IZKUMessageHandler::getMessageManager(), nullptr);
    SAL::setInstance(nullptr);
}

// Notes the real time at which each message of one type arrives.
class Arrivals : public ZKUListener
{
public:
    Arrivals(IZKUMessageHandler& bus, unsigned int type, ZKUTimekeeper const& clock)
        : ZKUListener(bus), mClock(clock)
    {
        bus.subscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        times.push_back(mClock.getGameTime());
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        values.push_back(map != nullptr && map->getVal() ? map->getVal()->getInt(kIntValueToken, -1) : -1);
    }

    std::vector<unsigned int> times;
    // The "IntValue" of each property-map payload, -1 without one.
    std::vector<int> values;

private:
    ZKUTimekeeper const& mClock;
};

TEST(QXServiceLayerTest, ADelayedMessageArrivesThroughTheGameLoopAfterItsDelay)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        Arrivals arrivals(services.getMessageHandler(), ZKAMsg::TriggerBouncyScale, services.getRealTime());
        unsigned int const sent = services.getRealTime().getGameTime();
        {
            ZKURefCountedPtr<IZKPropertyMap> const payload(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            payload->setProperty(kMessageToken,
                                 ZKURefCountedPtr<ZKUMessage>(new ZKUMessage(ZKAMsg::TriggerBouncyScale)),
                                 kAllocBucketGeneral);
            payload->setProperty(kDelayToken, 100, kAllocBucketGeneral);
            services.getMessageHandler().dispatchMessage(
                ZKPropertyMapMessage(ZKAMsg::SendDelayedMessage, payload));
        }
        EXPECT_TRUE(arrivals.times.empty());
        // The real time advances by at most 100 ms a frame: eight capped frames take it well past the
        // delay.
        OSStandInSetFrameLimit(8);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        ASSERT_EQ(arrivals.times.size(), 1u);
        EXPECT_GT(arrivals.times.front(), sent + 100);
        startUp.serviceFactory.requests.reset();
    }
}
TEST(QXServiceLayerTest, TheSampleOpeningStoryStartsTheSimulationAndEarnsAHeartASecond)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        IZKUMessageHandler& bus = services.getMessageHandler();
        Arrivals starts(bus, ZKAMsg::StartGameSimulation, services.getRealTime());
        Arrivals hearts(bus, ZKAMsg::EarnedHearts, services.getRealTime());
        SlotZeroChooser const chooser(bus);
        unsigned int const begun = services.getRealTime().getGameTime();
        OSStandInSetFrameLimit(240); // the intro plays first
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        // The intro's story, the main menu's it starts, the opening the menu's choice starts, then
        // the exhibit's ready story, which the screens ask for with the exhibit: starting it, and its
        // first state.
        ASSERT_EQ(starts.times.size(), 5u) << "the intro's, the menu's, the opening, the exhibit's ready story";
        // The visits' hearts, one each; the award of 20 after the challenge is not a visit's.
        std::vector<unsigned int> visits;
        for (std::size_t i = 0; i < hearts.times.size(); ++i)
        {
            if (hearts.values[i] == 1)
            {
                visits.push_back(hearts.times[i]);
            }
        }
        ASSERT_GE(visits.size(), 2u) << "the story reached its second and third states";
        EXPECT_GE(visits.front(), begun + 1000) << "state 2 comes after the first second";
        for (std::size_t i = 1; i < visits.size(); ++i)
        {
            unsigned int const gap = visits[i] - visits[i - 1];
            EXPECT_GE(gap, 1000u);
            EXPECT_LE(gap, 1200u) << "one heart a second";
        }
        startUp.serviceFactory.requests.reset();
    }
}

// Logs by name the messages of a retail start's intro, hearing them before the game's listeners,
// with the middle of the shown frame (R, G, B) when the movie ends.
class IntroWatcher : public ZKUListener
{
public:
    explicit IntroWatcher(IZKUMessageHandler& bus) : ZKUListener(1, bus)
    {
        for (unsigned int type :
             {ZKAMsg::StartGameSimulation, ZKUMsg::StartIntroMovie, ZKUMsg::Pause, ZKUMsg::UnPause,
              ZKUMsg::StopMovie, ZKUMsg::MovieNowOver, ZKUMsg::OkayToGenerateHomeButtonMessages})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        heard.emplace_back(ZKUMessageTypeManager::getMessageTypeManager()
                               ->findNameById(message.getTypeId())
                               .getStr()
                               .c_str());
        if (message.getTypeId() == ZKUMsg::StopMovie)
        {
            u32 width = 0;
            u32 height = 0;
            u8 const* frame = VIStandInShownFrame(&width, &height);
            u8 const* centre = frame + ((height / 2) * width + width / 2) * 3;
            shownCentre.assign(centre, centre + 3);
        }
    }

    std::vector<std::string> heard;
    std::vector<int> shownCentre;
};

// The retail start on the program's services: the intro story starts the baked intro, which pauses
// the game, shows its frames scaled to the screen and ends; then the opening story runs.
TEST(QXServiceLayerTest, TheIntroPlaysBeforeTheMainMenuAndTheOpeningStory)
{
    DrawnFrames const drawn;
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        IntroWatcher watcher(services.getMessageHandler());
        SlotZeroChooser const chooser(services.getMessageHandler());
        // The intro plays in real time, so it lasts more frames the faster they draw, at most its 130.
        OSStandInSetFrameLimit(200);
        EXPECT_EQ(services.createAndRunGame(), 0);
        OSStandInSetFrameLimit(0);
        std::vector<std::string> const expected = {"StartGameSimulation",
                                                   "StartIntroMovie",
                                                   "Pause",
                                                   "StopMovie",
                                                   "UnPause",
                                                   "MovieNowOver",
                                                   // the main menu's story, then the opening it starts
                                                   "StartGameSimulation",
                                                   "StartGameSimulation",
                                                   "OkayToGenerateHomeButtonMessages",
                                                   // the exhibit's ready story: its start, its state
                                                   "StartGameSimulation",
                                                   "StartGameSimulation"};
        EXPECT_EQ(watcher.heard, expected);
        // The pattern's grey-blue middle, not the black of a screen without the movie.
        ASSERT_EQ(watcher.shownCentre.size(), 3u);
        EXPECT_GT(watcher.shownCentre[2], 100);
        EXPECT_FALSE(services.getExternalMenus()->isActive());
        startUp.serviceFactory.requests.reset();
    }
}

// The task layer's files of the sample disc, read through the program's resource manager: the
// Global and the family operators count the hearts of "EarnedHearts", the categories name
// "Zookeeping", and the token constants hold the sample tasks' progress steps and award.
TEST(QXServiceLayerTest, TheSampleTaskFilesCountHeartsAndNameTheAchievementCategory)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        IZKUMessageHandler& bus = services.getMessageHandler();
        IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
        RecordingErrorHandler errors;
        ZKATaskChangeManager changes(bus);
        ZKAGameStateTrackingSystem tracking(changes, bus, services.getPropertyKeyToTypeMap(), errors);
        tracking.createGameStateTracker(
            kDataSourceTypeGlobal,
            resources.loadTypedConst<IZKPropertyMap>(
                ZKUResourceName(u"GameTasks/Global/GlobalGameStateOperators.xml"), true, kResourceTypePMap));
        ZKACategoryGameStateTrackingManager families(
            tracking.getTrackerManager(), tracking.getTrackerFactory(), kDataSourceTypeFamily, resources,
            ZKUResourceName(u"GameTasks/Family/AllFamiliesGameStateOperators.pmp"), kFamilyGameStateListToken,
            errors);
        families.createTracker(ZKIdentifier(ZKStringToken("SampleFamily")));
        for (int hearts : {1, 2})
        {
            ZKURefCountedPtr<IZKPropertyMap> const payload(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            payload->setProperty(kIntValueToken, hearts, kAllocBucketGeneral);
            bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EarnedHearts, payload));
        }
        auto const variable = [&](ZKDataSourceType source, char const* key)
        {
            ZKURefCountedConstPtr<IZKPropertyMap> const data = tracking.getDataSources().getData(source);
            return data ? data->getInt(ZKPropertyKey(ZKStringToken(key)), -1) : -1;
        };
        EXPECT_EQ(variable(kDataSourceTypeGlobal, "SampleHeartsEarned"), 3);
        EXPECT_EQ(variable(kDataSourceTypeFamily, "SampleFamilyHearts"), 3);

        FakeTaskSource tasks;
        tasks.add("SampleFirstHearts", {"Global", "Achievement", "Zookeeping"});
        ZKARecentTasks recent(bus, tasks, ZKAMsg::AchievementCompleted, errors);
        ZKURefCountedConstPtr<IZKPropertyMap> const categories = resources.loadTypedConst<IZKPropertyMap>(
            ZKUResourceName(u"Economy/AchievementCategories.xml"), true, kResourceTypePMap);
        ASSERT_TRUE(categories);
        recent.initialize(*categories);
        ZKURefCountedPtr<IZKPropertyMap> const payload(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        payload->setProperty(kTaskIDToken, ZKIdentifier(ZKStringToken("SampleFirstHearts")),
                             kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
        EXPECT_EQ(recent.getRecentTasksForCategory(ZKIdentifier(ZKStringToken("Zookeeping"))).size(), 1u);

        for (auto const& [key, value] :
             {std::pair{"SampleProgressThreshold", 25}, {"SampleProgressStep", 25}, {"SampleTaskTokens", 5}})
        {
            EXPECT_EQ(services.getTokenConstants().getTokenValue(ZKPropertyKey(ZKStringToken(key))), value)
                << key;
        }
        EXPECT_TRUE(errors.reports.empty());
    }
    for (std::string const& line : startUp.writer.lines)
    {
        EXPECT_EQ(line.find("Unknown name"), std::string::npos) << line;
    }
}

// The player at the remote of channel 0, driven by what the game says: HOME once the game allows it
// and the exhibit the opening story asks for has loaded (the menu stays shut while a setting
// changes), four frames of looking at the open menu, then A on a button; the first time on close, the second
// on `lastChoice`. Hears before the game's listeners and logs what it hears by name.
class RemotePlayer : public ZKUListener
{
public:
    RemotePlayer(IZKUMessageHandler& bus, QXTimeHandler const& gameTime, float lastChoiceX)
        : ZKUListener(1, bus), mGameTime(gameTime), mLastChoiceX(lastChoiceX)
    {
        for (unsigned int type : {ZKUMsg::OkayToGenerateHomeButtonMessages, ZKUMsg::HomeButtonPressed,
                                  ZKUMsg::Pause, ZKUMsg::UnPause, ZKUMsg::HomeButtonMenuActivation,
                                  QXMessageTypes::UnloadSettingAndSaveToExit, ZKAMsg::TriggerBouncyScale,
                                  ZKAMsg::SettingFullyLoaded})
        {
            bus.subscribeToMessage(type, this);
        }
    }

    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::TriggerBouncyScale)
        {
            nextFrame();
            return;
        }
        if (type == ZKAMsg::SettingFullyLoaded)
        {
            if (!mExhibitLoaded && mHomeAllowed)
            {
                press(KPAD_BUTTON_HOME, 0.0f);
            }
            mExhibitLoaded = true;
            return;
        }
        std::string name(ZKUMessageTypeManager::getMessageTypeManager()->findNameById(type).getStr().c_str());
        if (auto const* value = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            name += value->getValue() ? "(true)" : "(false)";
            // The reset handler's shutdown silences the sound as the menu does: no menu opens.
            if (value->getValue() && ++mOpenings <= 2)
            {
                pausedWhileOpen.push_back(mGameTime.isPaused());
                press(0, 0.0f); // HOME let go
                mFrames = 0;
                afterAFrame();
            }
        }
        heard.push_back(name);
        if (type == ZKUMsg::OkayToGenerateHomeButtonMessages)
        {
            mHomeAllowed = true;
            if (mExhibitLoaded)
            {
                press(KPAD_BUTTON_HOME, 0.0f);
            }
        }
        else if (type == ZKUMsg::UnPause && mOpenings > 0)
        {
            press(0, 0.0f);
            mReopen = true;
            afterAFrame();
        }
    }

    std::vector<std::string> heard;
    std::vector<bool> pausedWhileOpen;
    bool pausedAfterClosing = true;
    // A pixel in the middle of the shown frame each time the menu was open, as R, G, B.
    std::vector<int> shownCentre;

private:
    static void press(u32 hold, float x)
    {
        KPADStatus sample{};
        sample.hold = hold;
        sample.pos = {x, 0.0f};
        sample.dpdValid = 1;
        sample.dataFormat = WPAD_FMT_CORE_ACC_DPD;
        KPADStandInFeed(0, sample);
    }
    // The queued message comes back at the start of the next frame.
    void afterAFrame() { getMessageHandler().enqueueMessage(new ZKUMessage(ZKAMsg::TriggerBouncyScale)); }
    void nextFrame()
    {
        if (mReopen)
        {
            pausedAfterClosing = mGameTime.isPaused();
            mReopen = false;
            press(KPAD_BUTTON_HOME, 0.0f);
            return;
        }
        // A frame is shown at the start of the next one: the fourth frame the menu drew is shown
        // at the start of the fifth.
        if (++mFrames < 5)
        {
            afterAFrame();
            return;
        }
        u32 width = 0;
        u32 height = 0;
        u8 const* frame = VIStandInShownFrame(&width, &height);
        // Above the pointer in the middle of the screen.
        u8 const* centre = frame + ((height / 2 - 20) * width + width / 2) * 3;
        shownCentre.insert(shownCentre.end(), centre, centre + 3);
        press(KPAD_BUTTON_A, mClosed ? mLastChoiceX : -0.55f);
        mClosed = true;
    }

    QXTimeHandler const& mGameTime;
    float const mLastChoiceX;
    int mFrames = 0;
    int mOpenings = 0;
    bool mReopen = false;
    bool mClosed = false;
    bool mHomeAllowed = false;
    bool mExhibitLoaded = false;
};

int gExitCode = -1;

struct HomeMenuCase
{
    char const* choice;
    float x;
    int exitCode;
};

TEST(QXServiceLayerTest, TheHomeButtonOpensTheMenuOverThePausedGameAndItsChoicesAreCarriedOut)
{
    DrawnFrames const drawn;
    // Returning to the menu takes the same road with exit code 0 (the menu's own tests show its choice).
    for (HomeMenuCase const& c : {HomeMenuCase{"reset", 0.55f, 2}})
    {
        ScratchDisc const disc;
        StartUp startUp(disc);
        WPADStandInSetConnection(0, WPAD_ERR_NONE);
        ResetShutdownHandler::initialize();
        ResetShutdownHandler::enableResetShutdownHandling();
        gExitCode = -1;
        // The program would end here; the loop goes on to its frame limit with the request done.
        OSStandInExitHandler const previous = OSStandInSetExitHandler(
            [](int code)
            {
                gExitCode = code;
                ResetShutdownHandler::initialize();
            });
        {
            QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory,
                                    startUp.serviceFactory);
            ASSERT_NE(services.getExternalMenus(), nullptr);
            RemotePlayer player(services.getMessageHandler(), services.getGameTime(), c.x);
            SlotZeroChooser const chooser(services.getMessageHandler());
            // The intro plays in real time, so it lasts more frames the faster they draw, at most
            // its 130; the main menu's choice follows at once, the exhibit loads within a few dozen
            // and the menu's steps follow within a few dozen more.
            OSStandInSetFrameLimit(260);
            EXPECT_EQ(services.createAndRunGame(), 0);
            OSStandInSetFrameLimit(0);
            // The intro pauses the game first; the opening story allows the HOME button after it.
            std::vector<std::string> const expected = {
                "Pause", "UnPause", "OkayToGenerateHomeButtonMessages", "HomeButtonPressed", "Pause",
                "HomeButtonMenuActivation(true)", "HomeButtonMenuActivation(false)", "UnPause",
                "HomeButtonPressed", "Pause", "HomeButtonMenuActivation(true)", "UnloadSettingAndSaveToExit",
                "HomeButtonMenuActivation(false)",
                // the reset handler silencing the sound
                "HomeButtonMenuActivation(true)"};
            EXPECT_EQ(player.heard, expected) << c.choice;
            EXPECT_EQ(player.pausedWhileOpen, (std::vector<bool>{true, true})) << c.choice;
            EXPECT_FALSE(player.pausedAfterClosing) << c.choice;
            // The menu's return-to-menu button, green, in the middle of the shown frame both times
            // (which went through the video's colour encoding).
            ASSERT_EQ(player.shownCentre.size(), 6u) << c.choice;
            int const green[] = {64, 160, 80};
            for (std::size_t i = 0; i < 6; ++i)
            {
                EXPECT_NEAR(player.shownCentre[i], green[i % 3], 12) << c.choice;
            }
            EXPECT_EQ(gExitCode, c.exitCode) << c.choice;
            EXPECT_FALSE(services.getExternalMenus()->isActive());
            startUp.serviceFactory.requests.reset();
        }
        OSStandInSetExitHandler(previous);
        ResetShutdownHandler::initialize();
        WPADStandInReset();
    }
}
} // namespace

namespace
{
// A clock that moves only when told.
struct ManualClock : IZKTimeProvider
{
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 0;
};

// The payloads of the task layer's pop-ups and challenge scores, copied as they arrive.
class TaskMessages : public ZKUListener
{
public:
    explicit TaskMessages(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::ShowTextPopUp, this);
        bus.subscribeToMessage(ZKAMsg::UpdateChallengeScore, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const payload =
            static_cast<ZKPropertyMapMessage const&>(message).clonePropMap();
        if (message.getTypeId() == ZKAMsg::ShowTextPopUp)
        {
            popUps.push_back(payload->getUnicodeString(kUnicodeStringValueToken).c_str());
            dialogTypes.push_back(payload->getStringToken(kDialogTypeToken).getStr().c_str());
        }
        else
        {
            scores.push_back(payload->getFloat(kChallengePointsToken, -1.0f));
        }
    }

    std::vector<std::u16string> popUps;
    std::vector<std::string> dialogTypes;
    std::vector<float> scores;
};
} // namespace

// The sample tasks from the baked disc on the program's own task system and rule factories, after
// its new-game load: the opening story earns the hearts, the first-hearts achievement completes
// and starts the heart challenge, which scores and ends; a save loaded again restores what was
// reached.
TEST(QXServiceLayerTest, TheSampleTasksAndChallengeRunOnTheProgramsTaskSystem)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        IZKUMessageHandler& bus = services.getMessageHandler();
        ZKATaskSystem& tasks = services.getTaskSystem();
        auto const newMap = [] {
            return ZKURefCountedPtr<IZKPropertyMap>(
                ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        };
        auto const id = [](char const* text) { return ZKIdentifier(ZKStringToken(text)); };
        auto const variable = [&](ZKDataSourceType source, char const* key)
        { return tasks.getGameStateTracker(source)->getVariable(ZKPropertyKey(ZKStringToken(key)), -1); };

        // The challenge's timeout runs on a clock of the test's.
        ManualClock clock;
        ZKUTimekeeper challengeTime(clock, 0);
        services.getComparisonFactories().addFactory(ZKComparisonFactoryTypes::kTimeOut,
                                                     new ZKTimeOutComparisonFactory(challengeTime));
        ZKURefCountedPtr<IZKPropertyMap> const setting = newMap();
        setting->setProperty(kSettingIDToken, id("SampleZoo"), kAllocBucketGeneral);
        setting->setProperty(kAnimalFamilyToken, id("SampleFamily"), kAllocBucketGeneral);
        tasks.activateSettingTasks(*setting);

        TaskMessages heard(bus);
        // The stories the game starts at start-up: the intro, whose end (the movie stopped here)
        // opens the main menu, whose choice of slot 0 starts the opening.
        services.getStoryManager().initialize(ZKStringToken("RetailStartupGameStories"));
        bus.dispatchMessage(ZKUMessage(ZKUMsg::StopMovie));
        bus.dispatchMessage(slotZeroChoice());
        auto const visit = [&]
        {
            ZKURefCountedPtr<IZKPropertyMap> const go = newMap();
            go->setProperty(kStoryIDToken, ZKStringToken("SampleOpening"), kAllocBucketGeneral);
            go->setProperty(kStoryStateActionToken, ZKStringToken("Visit"), kAllocBucketGeneral);
            bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::GoToStoryState, go));
            tasks.update();
        };
        IZKAGameTask* const firstHearts = tasks.findTaskByID(id("SampleFirstHearts"));
        ASSERT_NE(firstHearts, nullptr);
        visit();
        visit();
        EXPECT_FALSE(firstHearts->isComplete());
        visit();
        EXPECT_TRUE(firstHearts->isComplete());
        EXPECT_EQ(heard.popUps, (std::vector<std::u16string>{u"{id:AC_FIRSTHEARTS}\n33%",
                                                             u"{id:AC_FIRSTHEARTS}\n66%"}));
        EXPECT_EQ(heard.dialogTypes, (std::vector<std::string>{"Award", "Award"}));
        IZKAGameTask::Tasks const& zookeeping =
            tasks.getRecentTasks().getRecentTasksForCategory(id("Zookeeping"));
        ASSERT_FALSE(zookeeping.empty());
        EXPECT_EQ(zookeeping.front(), firstHearts);

        // The story answered the achievement with the challenge, which counts the hearts earned
        // while it runs.
        ASSERT_NE(tasks.getGameStateTracker(kDataSourceTypeChallenge), nullptr) << "the challenge started";
        for (int i = 0; i < 2; ++i)
        {
            ZKURefCountedPtr<IZKPropertyMap> const heart = newMap();
            heart->setProperty(kIntValueToken, 1, kAllocBucketGeneral);
            bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::EarnedHearts, heart));
        }
        EXPECT_EQ(variable(kDataSourceTypeChallenge, "SampleChallengeHearts"), 2);
        for (int frame = 0; frame < 52 && heard.scores.empty(); ++frame)
        {
            clock.now += 100;
            challengeTime.update();
            tasks.update();
        }
        EXPECT_EQ(heard.scores, (std::vector<float>{20.0f})) << "ten points a heart";
        EXPECT_EQ(tasks.getGameStateTracker(kDataSourceTypeChallenge), nullptr) << "the challenge ended";

        // The challenge screen's score, then a save and a load of it.
        ZKAHighScoreTable* const table = tasks.getTaskHighScores().getScoreTable(id("SampleHeartChallenge"));
        ASSERT_NE(table, nullptr);
        table->addScore(20);
        EXPECT_EQ(table->getMedal(), 2);
        ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
        tasks.saveToPropertyMap(*saved);
        tasks.loadFromPropertyMap(*newMap(), 0);
        EXPECT_FALSE(firstHearts->isComplete());
        EXPECT_TRUE(tasks.getRecentTasks().getRecentTasksForCategory(id("Zookeeping")).empty());
        tasks.loadFromPropertyMap(*saved, 6);
        EXPECT_TRUE(firstHearts->isComplete());
        ZKAHighScoreTable* const restored =
            tasks.getTaskHighScores().getScoreTable(id("SampleHeartChallenge"));
        EXPECT_EQ(restored->getScore(0), 20);
        EXPECT_EQ(restored->getMedal(), 2);
        ASSERT_EQ(tasks.getRecentTasks().getRecentTasksForCategory(id("Zookeeping")).size(), 1u);
        EXPECT_EQ(variable(kDataSourceTypeGlobal, "SampleHeartsEarned"), 5);
        tasks.deactivateSettingTasks();
    }
    for (std::string const& line : startUp.writer.lines)
    {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
}
// The disc's effects load as resources through the running program, each with its own copy of the
// disc's default translator, through which a material on the water effect gets its parameters.
TEST(QXServiceLayerTest, TheDiscsEffectsLoadWithTheDefaultTranslator)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    ZKURefCountedConstPtr<ZKRMaterialTranslator> const shared =
        resources.loadTypedConst<ZKRMaterialTranslator>(ZKUResourceName(u"Effects/ParamTrans.trn"), true,
                                                        kResourceTypeMatT);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->numParamTranslators(), 8u);
    for (char16_t const* name :
         {u"effects/wiieffect.xml", u"effects/decon.xml", u"effects/water.xml", u"effects/sky.xml"})
    {
        ZKURefCountedPtr<ZKREffect> const effect =
            resources.loadTyped<ZKREffect>(ZKUResourceName(name), true, kResourceTypeFx);
        ASSERT_TRUE(effect) << std::u16string(name).size();
        EXPECT_FALSE(effect->isDisabled());
        EXPECT_EQ(effect->getNumTextures(), 1u);
        ASSERT_TRUE(effect->getMaterialTranslator());
        EXPECT_NE(effect->getMaterialTranslator().get(), shared.get()) << "a copy of its own";
    }
    ZKURefCountedPtr<ZKREffect> const water =
        resources.loadTyped<ZKREffect>(ZKUResourceName(u"effects/water.xml"), true, kResourceTypeFx);
    ZKTimeProvider clock;
    ZKUTimekeeper time(clock, 0);
    ZKURefCountedPtr<ZKRMaterial> const material(new ZKRMaterial(
        ZKUResourceName(u"materials/water.zkmat"), time, services.getRenderer()->getUpdateables()));
    material->setEffect(water);
    EXPECT_NE(material->getParam(RALEffectSemantic("SortPriority")), nullptr);
    EXPECT_NE(material->getParam(RALEffectSemantic("tintColor")), nullptr) << "from the translator";
    EXPECT_FALSE(services.getMaterialModeManager().inMode());
    EXPECT_EQ(services.getMaterialModeManager().getModeHandle("shadowDepthMap"), 0u);
}

namespace
{
// Counts the developer-text messages and notes the black flag, and puts the disc back after the
// first, as a player would.
class DiscFixer : public ZKUListener
{
public:
    explicit DiscFixer(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKRMsg::PrintDevText, this);
    }
    void processMessage(ZKUMessage const&) override
    {
        ++texts;
        blackWhileShown = blackWhileShown || gR->getBlack();
        DVDStandInSetDriveStatus(kDVDStateIdle);
    }
    int texts = 0;
    bool blackWhileShown = false;
};
} // namespace

TEST(QXServiceLayerTest, ADiscErrorIsDrawnFullScreenAndTexturesCompressWithTheEnginesCodec)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    ASSERT_NE(gR, nullptr);
    ASSERT_TRUE(gR->getBlack());
    DiscFixer fixer(services.getMessageHandler());

    // The drive reports no disc until the first error frame is drawn; a waiting reader stays until
    // then. One frame shows the message and one ends it, each with the developer text in every main
    // pass, and the screen is not black while they show.
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    // Should nothing draw, the disc comes back after a while all the same, and the counts tell.
    std::atomic<bool> served = false;
    std::thread player(
        [&served]
        {
            for (int wait = 0; wait < 500 && !served; ++wait)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            DVDStandInSetDriveStatus(kDVDStateIdle);
        });
    EXPECT_TRUE(SAL::getInstance()->evalFileAccessError(true));
    served = true;
    player.join();
    EXPECT_EQ(fixer.texts, 4) << "two frames of the anti-aliased device's two main passes";
    EXPECT_FALSE(fixer.blackWhileShown);
    EXPECT_TRUE(gR->getBlack());

    IRALDevice& device = *gR->getRALDevice();
    std::unique_ptr<IRALTexture> const texture(device.createTexture());
    RALTextureInfo info;
    info.width = info.height = 16;
    info.surfaceFormat = kRALSurfaceFormat_RGBA8;
    ASSERT_TRUE(texture->init(device, info));
    info.surfaceFormat = kRALSurfaceFormat_DXT1;
    EXPECT_TRUE(texture->convert(device, info));
    startUp.serviceFactory.requests.reset();
}

// The rendering library's keys are registered in the running program, and the tapir's morph space
// and sample description load from the baked disc through its resource manager: half-way to wide
// relative to the base, which lifts the back (the narrow body has weight 0).
TEST(QXServiceLayerTest, TheTapirsMorphDataLoadsFromTheDiscAndMorphsItsBody)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    std::ofstream(std::string(DVDStandInGetRoot()) + "/data/00_Retail/Animals/Tapir/00_Retail/Broken.pmp")
        << "neither form";
    {
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        ZKPropertyKeyToTypeMap const& keyTypes = services.getPropertyKeyToTypeMap();
        EXPECT_EQ(keyTypes.at(kVertDifsToken), kPropertyType_FloatList);
        EXPECT_EQ(keyTypes.at(kMeshAttachmentsToken), kPropertyType_unicodestring);
        EXPECT_EQ(keyTypes.at(kAppearanceDataToken), kPropertyType_Resource);

        IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
        ZKURefCountedConstPtr<IZKRMorphSpace> const space = resources.loadTypedConst<IZKRMorphSpace>(
            ZKUResourceName(u"Animals/Tapir/TapirMorphSpace.pmp"), true, kResourceTypeMorphSpace);
        ASSERT_TRUE(space);
        for (char const* name : {"BodyBase", "BodyWide", "BodyNarrow"})
        {
            EXPECT_NE(space->getMorphTarget(ZKStringToken("TapirBody"), ZKStringToken(name)), nullptr)
                << name;
        }
        ZKURefCountedConstPtr<IZKPropertyMap> const data = resources.loadTypedConst<IZKPropertyMap>(
            ZKUResourceName(u"Animals/Tapir/TapirMorphDesc.pmp"), true, kResourceTypePMap);
        ASSERT_TRUE(data);
        auto* const desc = new ZKRMorphDesc;
        ASSERT_TRUE(services.getMorphDescLoader().load(*data, *desc));
        EXPECT_EQ(desc->getNumWeightedMorphTargets(), 3u);

        ZKURefCountedPtr<IZKRMeshSource> const body(new PositionMeshSource("TapirBody", 0,
                                                                           {{-1, 0, -2},
                                                                            {-1, 1, -2},
                                                                            {-1, 1, 2},
                                                                            {-1, 0, 2},
                                                                            {1, 0, -2},
                                                                            {1, 1, -2},
                                                                            {1, 1, 2},
                                                                            {1, 0, 2}}));
        ZKURefCountedPtr<IZKRMeshSource> const morphed =
            ZKRMorphableMeshSourceProcessor(new ZKRMorphInstance(space, desc), true).process(body);
        EXPECT_TRUE(morphed->isStatic());
        EXPECT_EQ(elementOf(*morphed, 0), ZKUVector3(-1.25f, 0, -2));
        EXPECT_EQ(elementOf(*morphed, 1), ZKUVector3(-1.25f, 1.25f, -2));
        EXPECT_EQ(elementOf(*morphed, 6), ZKUVector3(1.25f, 1.25f, 2));

        // A file that is no property map loads as nothing, with a report.
        EXPECT_FALSE(resources.loadTypedConst<IZKRMorphSpace>(ZKUResourceName(u"Animals/Tapir/Broken.pmp"),
                                                              true, kResourceTypeMorphSpace));
    }
    EXPECT_TRUE(std::ranges::any_of(
        startUp.writer.lines, [](std::string const& line)
        { return line.find("Morph space \"animals/tapir/broken.pmp\"") != std::string::npos; }));
}

// The name of the texture in a material's slot; "" for an empty slot.
static std::u16string textureIn(IZKRMaterial const& material, unsigned int slot)
{
    IZKRTexture const* const texture = material.getTexture(slot);
    return texture != nullptr ? texture->getResourceName().getStr().c_str() : u"";
}

// The running program installs the default material from the disc, with its effect and texture,
// and takes it away again when it ends.
TEST(QXServiceLayerTest, TheDefaultMaterialIsInstalledAtStartUp)
{
    ScratchDisc const disc;
    {
        StartUp startUp(disc);
        QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
        startUp.serviceFactory.requests.reset();
        IZKRMaterial const* const material = ZKRDefaultMaterial::get();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->getResourceName(), ZKUResourceName(u"materials/default.zkmat"));
        ASSERT_NE(material->getEffect(), nullptr);
        EXPECT_EQ(material->getEffect()->getResourceName(), ZKUResourceName(u"effects/wiieffect.xml"));
        ASSERT_EQ(material->numTextures(), 1u);
        EXPECT_EQ(textureIn(*material, 0), u"textures/missing");
        EXPECT_NE(std::find(startUp.writer.lines.begin(), startUp.writer.lines.end(),
                            "Default material: materials/default.zkmat, effect effects/wiieffect.xml"),
                  startUp.writer.lines.end());
    }
    EXPECT_EQ(ZKRDefaultMaterial::get(), nullptr);
}

// The program's selection listener hears build selection requests; without a setting no entity has
// the GUID, so the request is reported and nothing is made.
TEST(QXServiceLayerTest, TheProgramsSelectionListenerHearsSelectionRequests)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUIDToken, 77u, kAllocBucketGeneral);
    services.getMessageHandler().dispatchMessage(
        ZKPropertyMapMessage(QXMessageTypes::AddBuildEntitySelectedGraphic, request));
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
    EXPECT_EQ(std::count(startUp.writer.lines.begin(), startUp.writer.lines.end(),
                         "A build selection graphic for GUID 77, which no entity of the current setting has, is "
                         "not made."),
              1);
}

// Selection graphics run on the game time: a fade the program's selection factory makes for the
// exhibit's animal holds while the game is paused and goes on after.
TEST(QXServiceLayerTest, ASelectionFadeHoldsWhileTheGameIsPaused)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    ASSERT_NE(services.getSelectionFactory(), nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    auto* const animal = static_cast<ZKEntity*>(sampleExhibitEntity(services, "Animal"));
    ASSERT_NE(animal, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kSelectionTypeToken, ZKStringToken("Fade"), kAllocBucketGeneral);
    request->setProperty(kFadeTimeToken, 10.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKEntitySelection> const selection(
        services.getSelectionFactory()->createEntitySelection(request, 1, animal));
    auto* const fade = dynamic_cast<ZKFadeSelection*>(selection.get());
    ASSERT_NE(fade, nullptr);

    // Each frame: some time passes, both clocks read it, the fade takes the frame's step.
    auto const frame = [&]
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        services.getRealTime().update();
        services.getGameTime().update();
        return fade->calculateAlpha();
    };
    IZKUMessageHandler& bus = services.getMessageHandler();
    bus.dispatchMessage(ZKUMessage(ZKUMsg::Pause));
    float const paused = frame();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(frame(), paused) << "paused frame " << i;
    }
    EXPECT_GT(services.getRealTime().getFrameDeltaInSeconds(), 0.0f) << "the real time ran on";
    bus.dispatchMessage(ZKUMessage(ZKUMsg::UnPause));
    frame();
    EXPECT_GT(frame(), paused) << "the fade goes on with the game";
}

// Every material of the exhibit loads from the baked disc through the running program's resource
// manager, on its effect, with every slot textured and the flags its file sets.
TEST(QXServiceLayerTest, TheExhibitsMaterialsLoadFromTheDisc)
{
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    struct Case
    {
        char16_t const* name;
        char16_t const* effect;
        char16_t const* texture;
        // The shadow-receiving effect adds the ramp and the depth map after the texture.
        unsigned int slots;
        bool shadowCaster;
        bool sortByDistance;
    };
    std::size_t const reportsBefore = startUp.writer.lines.size();
    for (Case const& c : {
             Case{u"models/exhibit/grass", u"effects/decon_shadows.xml", u"textures/grass", 3, false, false},
             Case{u"models/exhibit/fence", u"effects/decon_shadows.xml", u"textures/fence", 3, true, false},
             Case{u"models/exhibit/rock", u"effects/decon_shadows.xml", u"textures/rock", 3, true, false},
             Case{u"models/exhibit/water", u"effects/water.xml", u"textures/water.zkat", 1, false, true},
             Case{u"models/exhibit/sky", u"effects/wiieffect.xml", u"textures/sky", 1, false, false},
             Case{u"models/animal/coat", u"effects/decon_dirt.xml", u"textures/coat", 4, true, false},
             Case{u"models/animal/eyes", u"effects/decon_shadows.xml", u"textures/eyes", 3, true, false},
         })
    {
        std::string const what(std::filesystem::path(std::u16string(c.name)).string());
        ZKURefCountedPtr<IZKRMaterial> const material =
            resources.loadTyped<IZKRMaterial>(ZKUResourceName(c.name), true, kResourceTypeMat);
        ASSERT_TRUE(material) << what;
        ASSERT_NE(material->getEffect(), nullptr) << what;
        EXPECT_EQ(material->getEffect()->getResourceName(), ZKUResourceName(c.effect)) << what;
        ASSERT_EQ(material->numTextures(), c.slots) << what;
        EXPECT_EQ(textureIn(*material, 0), c.texture) << what;
        EXPECT_EQ(material->getSortByDistance(), c.sortByDistance) << what;
        IZKRMaterialParam const* const shadow = material->getParam(RALEffectSemantic("ShadowCaster"));
        std::uint32_t casts = 0;
        if (shadow != nullptr)
        {
            ZKRMaterialParamValue read{&casts, sizeof casts};
            shadow->getValue(read);
        }
        EXPECT_EQ(casts != 0, c.shadowCaster) << what;
    }
    ZKURefCountedPtr<IZKRMaterial> const animal =
        resources.loadTyped<IZKRMaterial>(ZKUResourceName(u"models/animal/animal"), true, kResourceTypeMat);
    ASSERT_TRUE(animal);
    ASSERT_EQ(animal->getNumSubMaterials(), 2u);
    for (unsigned int i : {0u, 1u})
    {
        EXPECT_EQ(animal->getSubMaterialSlotIndex(i), i + 1);
    }
    EXPECT_EQ(animal->getSubMaterial(0)->getResourceName(), ZKUResourceName(u"models/animal/coat.zkmat"));
    EXPECT_EQ(animal->getSubMaterial(1)->getResourceName(), ZKUResourceName(u"models/animal/eyes.zkmat"));
    EXPECT_EQ(
        std::vector<std::string>(startUp.writer.lines.begin() + reportsBefore, startUp.writer.lines.end()),
        std::vector<std::string>{});
}

// Names in a material file are outside input: one that climbs out of the content root is refused by
// the resource manager, reported, and its slot gets the default texture.
TEST(QXServiceLayerTest, AMaterialsPathsStayInsideTheContentRoot)
{
    ScratchDisc const disc;
    disc.putFile(
        "data/00_Retail/Materials/00_Retail/escape.zkmat",
        "<material fx=\"decon\"><param name=\"texture0\" type=\"texture\">../../Textures/grass</param>"
        "<mode name=\"shadow\" material=\"../Materials/default.zkmat\"/></material>");
    disc.putFile(
        "data/00_Retail/Materials/00_Retail/escapes.zkmat",
        "<material type=\"multi\"><submaterial>../../Materials/default.zkmat</submaterial></material>");
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    std::size_t const reportsBefore = startUp.writer.lines.size();
    ZKURefCountedPtr<IZKRMaterial> const material =
        resources.loadTyped<IZKRMaterial>(ZKUResourceName(u"Materials/escape.zkmat"), true, kResourceTypeMat);
    ASSERT_TRUE(material);
    EXPECT_EQ(textureIn(*material, 0), u"textures/missing");
    EXPECT_FALSE(material->getModeMaterial(services.getMaterialModeManager().getModeHandle("shadow")));
    ZKURefCountedPtr<IZKRMaterial> const multi = resources.loadTyped<IZKRMaterial>(
        ZKUResourceName(u"Materials/escapes.zkmat"), true, kResourceTypeMat);
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->getNumSubMaterials(), 0u);
    std::vector<std::string> const reports(startUp.writer.lines.begin() + reportsBefore,
                                           startUp.writer.lines.end());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("../../Textures/grass"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("../Materials/default.zkmat"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("../../Materials/default.zkmat"), std::string::npos) << reports[2];
}

// The exhibit's materials from the baked disc on quads ("swatches"), drawn through a batched render
// list on the running program's renderer: ground, fence, rock; sky, the animal's body and eyes;
// the default material, and the water blended over the ground in front of the others. Drawing them
// again loads nothing: textures and materials are loaded once, not per frame.
TEST(QXServiceLayerTest, TheExhibitsMaterialsDrawnAsSwatches)
{
    // The clock stands still, as nothing pumps: the water shows its first ripple frame however long
    // loading took.
    SteppedClock const stepped(QXGame::kFrameRateCap);
    ScratchDisc const disc;
    StartUp startUp(disc);
    QXServiceLayer services(startUp.args, startUp.writer, startUp.factoryFactory, startUp.serviceFactory);
    startUp.serviceFactory.requests.reset();
    IZKUResourceManager const& resources = services.getResourceSystem().getResourceManager();
    ZKRRenderer& renderer = *services.getRenderer();
    struct Swatch
    {
        char16_t const* material;
        float x, y, z;
    };
    std::vector<ZKURefCountedPtr<IZKRMaterial>> materials;
    std::vector<ZKUTransform> places;
    for (Swatch const& s :
         {Swatch{u"models/exhibit/grass", -0.65f, 0.6f, -0.5f},
          Swatch{u"models/exhibit/fence", 0.0f, 0.6f, -0.5f},
          Swatch{u"models/exhibit/rock", 0.65f, 0.6f, -0.5f},
          Swatch{u"models/exhibit/sky", -0.65f, 0.0f, -0.5f},
          Swatch{u"models/animal/coat", 0.0f, 0.0f, -0.5f}, Swatch{u"models/animal/eyes", 0.65f, 0.0f, -0.5f},
          Swatch{u"materials/default", 0.0f, -0.6f, -0.5f},
          Swatch{u"models/exhibit/water", -0.4f, 0.3f, -0.6f}})
    {
        materials.push_back(
            resources.loadTyped<IZKRMaterial>(ZKUResourceName(s.material), true, kResourceTypeMat));
        ASSERT_TRUE(materials.back());
        // Turned about y, so that the quad faces the way the effects' default culling keeps.
        ZKUTransform place;
        place.set(3.14159265f, ZKUVector3(0, 1, 0));
        place.setTranslation(ZKUVector3(s.x, s.y, s.z));
        places.push_back(place);
    }
    renderer.setView(ZKUTransform::identity(), ZKUVector3(0, 0, 0));
    renderer.setProj(ZKUTransform::identity());
    TexturedQuad quad(*renderer.getBufferMgr());
    ZKUUniqueID ids;
    ZKRBatchedRenderList list(ids, services.getMaterialModeManager());
    ZKRPerspectiveCamera camera;
    // The picture is drawn whole, in one pass, rather than in the anti-aliased halves of a frame.
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    DVDStandInResetReadCount();
    for (int frame = 0; frame < 3; ++frame)
    {
        renderer.getRALDevice()->clearBuffers(true, true, true, ZKUColor(0.1f, 0.1f, 0.1f, 1.0f), 1.0f, 0);
        for (std::size_t i = 0; i < materials.size(); ++i)
        {
            list.add(&quad, materials[i].get(), &places[i], camera, places[i].getTranslation(), nullptr,
                     nullptr);
        }
        list.render(*renderer.getRALDevice());
        EXPECT_EQ(list[materials.size() - 1].material, materials.back().get()) << "the water last";
        list.reset();
    }
    EXPECT_EQ(DVDStandInGetReadCount(), 0u) << "nothing read from the disc while drawing";

    // Only the compilers' floating point may move a few pixels.
    EXPECT_TRUE(matchesGolden("exhibit_material_swatches", gxtest::grab(0, 0, 640, 456), 4, 100));
}
