// The sample exhibit loaded as a setting on the baked sample disc, through the program's own
// services: the opening story asks for it, the program's setting manager runs its states one per
// frame, and a save and quit takes it apart again for the start-up setting.
#include "ai/JVRTouchReactionController.h"
#include "console/OS.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/ResetShutdownHandler.h"
#include "entity/IZKController.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKPeriodicActionController.h"
#include "entity/controller/ZKProximityActionController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SettingSampleDiscManager.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "game/entity/controller/QXActorUpdater.h"
#include "game/entity/effect/QXInWaterEffectController.h"
#include "game/entity/effect/QXWaterWakeEffectController.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXImmediateSettingEntityPreparer.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSetting.h"
#include "game/setting/QXSettingFactory.h"
#include "game/setting/QXSettingLoadListener.h"
#include "game/setting/QXSettingManager.h"
#include "game/tools/QXDirtController.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/statemachine/IZKStoryManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyNameEnumerationVisitor.h"
#include "render/ZKRRenderer.h"
#include "render/model/ZKRPropKeys.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// The names of the change's messages, in the order heard.
class SettingSampleDiscMessages final : public ZKUListener
{
public:
    explicit SettingSampleDiscMessages(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (char const* name : {"SettingIsChanging", "StopGameSimulation", "SettingDeactivated",
                                 "SettingFullyUnloaded", "ExhibitPlayReset", "SettingActivated", "StartStory",
                                 "SettingFullyLoaded", "StartGameSimulation"})
        {
            unsigned int const type =
                ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(ZKStringToken(name));
            mNames[type] = name;
            bus.subscribeToMessage(type, this);
        }
    }
    ~SettingSampleDiscMessages() override
    {
        for (auto const& [type, name] : mNames)
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        heard.push_back(mNames.at(message.getTypeId()));
    }

    std::vector<std::string> heard;

private:
    std::map<unsigned int, std::string> mNames;
};

// The report lines that contain text.
std::vector<std::string> settingSampleDiscLines(RecordingReportWriter const& writer, char const* text)
{
    std::vector<std::string> found;
    for (std::string const& line : writer.lines)
    {
        if (line.find(text) != std::string::npos)
        {
            found.push_back(line);
        }
    }
    return found;
}

// The gallery's one animal, the catalog's star; null unless the gallery holds exactly one.
ZKURefCountedPtr<IZKPropertyMap> settingSampleDiscStar(QXInstanceDataManager& instances)
{
    ZKURefCountedPtr<IZKPropertyVector> const gallery =
        instances.getEntitiesForSettingInstance(QXInstanceDataManager::getGalleryRepositoryInstanceID());
    return gallery && gallery->size() == 1 ? ZKAPropertyMapList::elementMap(*gallery->getTypeValuePair(0))
                                           : nullptr;
}

std::set<std::string> settingSampleDiscKeys(IZKPropertyMap const& map)
{
    ZKPropertyKeyList keys;
    ZKPropertyNameEnumerationVisitor names(keys);
    map.acceptPropertyVisitor(names);
    std::set<std::string> out;
    for (ZKPropertyKey const& key : keys)
    {
        out.insert(key.getToken().getStr().c_str());
    }
    return out;
}

// The catalog's entry of a star animal: its short form and the unlock that prices it.
std::set<std::string> const kSettingSampleDiscCatalogStar{"AnimalFamily", "GUID", "IsStarAnimal",
                                                          "StarAnimalInstanceData", "UnlockableID"};
// What a save keeps of a star animal (the disc's keep list); a full load reads the unlock again from
// the star's instance data.
std::set<std::string> const kSettingSampleDiscShortStar{"AnimalFamily", "GUID", "IsStarAnimal",
                                                        "StarAnimalInstanceData"};
} // namespace

TEST(SettingSampleDiscTest, TheOpeningStoryLoadsTheExhibitAsASettingAndSaveAndQuitTakesItApart)
{
    SteppedClock const stepped(33);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    auto setting = std::make_unique<SettingSampleDiscManager>(services);
    QXSettingManager& manager = setting->manager;
    SettingSampleDiscMessages messages(services.getMessageHandler());
    EXPECT_EQ(manager.getBackdropName(), ZKIdentifier(ZKStringToken("None")));
    // The main menu's choice of slot 0 starts a new game and has the screens ask for the exhibit.
    startStoriesAndChooseSlotZero(services, "FastIntroGameStories");
    // The new game placed the catalog's star tapir in the gallery, as the catalog lists it.
    QXInstanceDataManager& instances = manager.getInstanceDataManager();
    ASSERT_TRUE(settingSampleDiscStar(instances));
    EXPECT_EQ(settingSampleDiscKeys(*settingSampleDiscStar(instances)), kSettingSampleDiscCatalogStar);
    EXPECT_EQ(settingSampleDiscLines(start.writer, "Star animals: "),
              std::vector<std::string>{"Star animals: 1 placed in Gallery_Repository [StrongHoofed]"});

    ASSERT_EQ(manager.getState(), 2) << "LoadSetting was heard";
    std::map<int, int> frames = setting->run(200);
    ASSERT_EQ(manager.getState(), 0);
    EXPECT_EQ(manager.getStatesStepped(), "1 2 3 4 5 6 7 8 9 11 12 14 15 16 17 18 19 20 0");
    EXPECT_EQ(frames[18], 4) << "the three animals, one frame each, then the end of the list";
    // The opening the menu's choice started, then the change's messages each once, in order; the
    // exhibit's story, started by "StartStory", runs the simulation again (its message is heard
    // within the dispatch of "StartStory").
    std::vector<std::string> change;
    std::size_t restarted = 0;
    for (std::size_t i = 0; i < messages.heard.size(); ++i)
    {
        if (messages.heard[i] != "StartGameSimulation")
        {
            change.push_back(messages.heard[i]);
        }
        else if (!change.empty() && change.back() == "SettingActivated")
        {
            ++restarted;
        }
    }
    EXPECT_EQ(change,
              (std::vector<std::string>{"StartStory", "SettingIsChanging", "StopGameSimulation",
                                        "SettingDeactivated", "SettingFullyUnloaded", "ExhibitPlayReset",
                                        "SettingActivated", "StartStory", "SettingFullyLoaded"}));
    EXPECT_GE(restarted, 1u);
    EXPECT_TRUE(manager.hasSetting());
    EXPECT_TRUE(services.getSettingLoadListener().isLoaded());
    EXPECT_EQ(manager.getBackdropName(), ZKIdentifier(ZKStringToken("SampleExhibit")));
    EXPECT_NE(manager.getLightRig(), nullptr);

    // The backdrop's entity, the setting's scenery, the keeper of its particle effects, its two spawn
    // points and its two build slots, the instance's animal and the three location proxies its
    // perception places, each once; beside them the penguin and the monkey, their pond and perch
    // spots and their own three proxies each; and the two items the build slots start with.
    IZKEntityMgr& entities = *manager.getSetting()->getEntityManager();
    for (char const* name : {"backdrop",
                             "Sky",
                             "Ground",
                             "Fence",
                             "FenceBoulder",
                             "Rocks",
                             "Water",
                             "Tree",
                             "ToyBall",
                             "Animal",
                             "FoodBowl",
                             "DrinkingSpot",
                             "DrinkingSpotPoint",
                             "SleepingHollow",
                             "ScratchingPost",
                             "ScratchingPostPoint",
                             "ParticlePrecacher",
                             "GrazeSpawnPoint",
                             "SleepSpawnPoint",
                             "FoliageSlot",
                             "ToySlot",
                             "PointOfInterestProxy",
                             "LocomotionStartPointProxy",
                             "ActiveCameraProxy",
                             "TappedLocationProxy",
                             "BashedLocationProxy",
                             "Penguin",
                             "Monkey",
                             "PondSpot",
                             "TreePerch",
                             "RoundBush",
                             "ToyBlock"})
    {
        EXPECT_TRUE(entities.getEntity(ZKStringToken(name)).isValid()) << name;
    }
    EXPECT_EQ(setting->entityCount(), 39u);
    // The instance's animal is a strong-hoofed one: its instance data was completed over its
    // family's instance data, and reads the family's look beneath its own values.
    ZKURefCountedPtr<IZKPropertyMap> const tapir =
        instances.getEntityInstanceByGUID(entities.getEntity(ZKStringToken("Animal")).getGUID());
    ASSERT_TRUE(tapir);
    EXPECT_TRUE(tapir->getBool(kDoNotDupeEntityInstanceToken, false));
    EXPECT_TRUE(tapir->getBool(kDoBakeMorphedVerticesToken, false));
    ZKString layout;
    layout.convert(tapir->getPropertyConst<ZKUResourceName>(kEditorLayoutDataToken).getStr().c_str());
    EXPECT_STREQ(layout.c_str(), "animals/stronghoofed/stronghoofededitordata.pmp");
    EXPECT_TRUE(tapir->getPropertyVector(kTextureGenDescsToken, nullptr))
        << "the tapir's coat, from its look";

    // The animal's controllers, through the setting's registrar.
    auto const& place = static_cast<QXSetting const&>(*manager.getSetting());
    std::vector<IZKController*> const* own = place.getControllerManager()->getEntityControllers(
        entities.getEntity(ZKStringToken("Animal")).getGUID());
    ASSERT_NE(own, nullptr);
    // Its actor updater, its AI controller, its touch reactions, its dirt controller, its
    // collision-callback manager.
    ASSERT_EQ(own->size(), 5u);
    EXPECT_NE(dynamic_cast<JVRTouchReactionController const*>((*own)[2]), nullptr);
    EXPECT_NE(dynamic_cast<QXDirtController const*>((*own)[3]), nullptr);
    auto const* updater = dynamic_cast<QXActorUpdater const*>(own->front());
    ASSERT_NE(updater, nullptr);
    ASSERT_EQ(updater->getSubControllers().size(), 4u);
    EXPECT_NE(dynamic_cast<ZKPeriodicActionController const*>(updater->getSubControllers()[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZKProximityActionController const*>(updater->getSubControllers()[1]), nullptr);
    EXPECT_NE(dynamic_cast<QXInWaterEffectController const*>(updater->getSubControllers()[2]), nullptr);
    EXPECT_NE(dynamic_cast<QXWaterWakeEffectController const*>(updater->getSubControllers()[3]), nullptr);

    // The camera in use is the backdrop's embedded plain camera.
    ASSERT_NE(manager.getSetting()->getCameraManager(), nullptr);
    ZKCameraBase const* camera = manager.getSetting()->getCameraManager()->getActiveCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(std::string(camera->getName().getStr().c_str()), "ExhibitCamera");
    EXPECT_EQ(services.getCameraMgr().getCurrentCamera(), static_cast<ZKRCamera const*>(camera));
    // The disc's collision layers load without a report; the change's information line reaches the
    // program's report writer.
    EXPECT_TRUE(settingSampleDiscLines(start.writer, "the default collision layers").empty());
    std::vector<std::string> loaded = settingSampleDiscLines(start.writer, "Setting loaded: ");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0].find("instance \"SampleExhibit\""), std::string::npos);

    // The exhibit shows the strong-hoofed family and restores its stars wherever they are kept:
    // the gallery's tapir has its name and look again, and wears the crown only a star may choose.
    ZKURefCountedPtr<IZKPropertyMap> star = settingSampleDiscStar(instances);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->getUnicodeString(kAnimalDisplayNameToken, ZKUnicodeString()),
              ZKUnicodeString(u"{id:AN_STRONGHOOFED_STAR_NAME}"));
    EXPECT_TRUE(star->getBool(kIsStarAnimalToken, false));
    EXPECT_EQ(star->getPropertyVector(kMorphInstanceDescToken, nullptr)->size(), 1u);
    ZKURefCountedConstPtr<IZKPropertyMap> const family =
        services.getAnimalGameData().getInstanceDataForAnimalByFamilyName(ZKStringToken("StrongHoofed"));
    RecordingErrorHandler editorErrors;
    QXAnimalEditorData const editor(services.getResourceSystem().getResourceManager(),
                                    family->getPropertyConst<ZKUResourceName>(kEditorLayoutDataToken),
                                    editorErrors);
    ZKStringToken const head("Head");
    EXPECT_EQ(
        QXAnimalEditorData::findActivePartIndex(*star, *editor.getCategoryDataForAnimalFamily(head), head),
        1);
    EXPECT_EQ(editor.getNameForAttachmentByMorphPart(
                  head, QXAnimalEditorData::getActiveMorphPackageName(*star, head)),
              ZKStringToken("TapirFlowerCrown"));

    // Save and quit, as the HOME menu asks: the start-up setting is loaded after the exhibit is
    // taken apart (one phase a frame) and saved; the save reports itself done.
    ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
    services.getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::UnloadSettingAndSaveToExit));
    EXPECT_EQ(manager.getState(), 2);
    frames = setting->run(400);
    ASSERT_EQ(manager.getState(), 0);
    EXPECT_GE(frames[3], 4) << "phases 0-3, the sliced ones possibly longer";
    EXPECT_EQ(setting->saves.getSaveCount(), 2u) << "every change saves, the first one too";
    EXPECT_FALSE(ResetShutdownHandler::isSaveInProgress());
    EXPECT_TRUE(manager.hasSetting());
    EXPECT_EQ(setting->entityCount(), 2u)
        << "the start-up setting has only the two places of touches on the world";
    // Before the save the star was stripped to what a save keeps; the start-up setting restores nothing.
    ASSERT_TRUE(settingSampleDiscStar(instances));
    EXPECT_EQ(settingSampleDiscKeys(*settingSampleDiscStar(instances)), kSettingSampleDiscShortStar);
    EXPECT_TRUE(settingSampleDiscLines(start.writer, "the default collision layers").empty());
    loaded = settingSampleDiscLines(start.writer, "Setting loaded: ");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_NE(loaded[1].find("VSStartupSetting.xml"), std::string::npos);
}
