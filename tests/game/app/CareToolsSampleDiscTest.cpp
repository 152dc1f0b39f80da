// The care tools on the sample exhibit, in process on the program's services after the opening
// flight: the brush strokes the dirty animal through player 0's input (its touch variables read
// from its own map), the petting hand touches it, its dirt is cleaned away completely, and the
// medical scanner finds and cures its symptom.
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "console/OS.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "flashkit/GFxMovieRoot.h"
#include "game/gui/QXUIManager.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "game/app/InputModeMessage.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXSettingManager.h"
#include "entity/gameplay/ZKASymptomManager.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "game/app/QXTimeHandler.h"
#include "game/tools/QXBrushForceFeedbackHandler.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXCursorOverSymptomReporter.h"
#include "game/tools/QXCursorStateMessageSender.h"
#include "game/tools/QXDirtCleaner.h"
#include "game/tools/QXScannerCursorHandler.h"
#include "game/gui/QXGUITextPopupOpener.h"
#include "input/ZKCursorMotionInfo.h"
#include "input/ZKUForceFeedbackManagerNull.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/string/ZKIdentifier.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/ZKRandomTimeInterval.h"
#include "game/tools/QXInputInitializer.h"
#include "game/camera/QXCameraMgr.h"
#include "render/ZKRCamera.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/render/ZKViewRenderer.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRTexture.h"
#include "render/IZKRModel.h"
#include "render/model/ZKRModelMesh.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Each DirtRemovedFromAnimal's percent removed, and -1 for each EntityIsClean.
class CareDirtLog : public ZKUListener
{
public:
    explicit CareDirtLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
        bus.subscribeToMessage(JVRMsg::EntityIsClean, this);
    }
    ~CareDirtLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKAMsg::DirtRemovedFromAnimal, this);
        getMessageHandler().unsubscribeToMessage(JVRMsg::EntityIsClean, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == JVRMsg::EntityIsClean)
        {
            removed.push_back(-1.0f);
            return;
        }
        removed.push_back(static_cast<ZKPropertyMapMessage const&>(message).getVal()->getFloat(kPercentDirtRemovedToken,
                                                                                              -2.0f));
    }
    std::vector<float> removed;
};

// What the scanner shows and says, in order: "cursor NAME", "sound NAME" (the scanner's own
// cursors and sounds only), "cured", "popup LOCID", "hearts N".
class ScannerLog : public ZKUListener
{
public:
    static constexpr unsigned int const* kTypes[] = {&ZKUIMessageVals::PushCursor, &ZKUMsg::PlayUISound,
                                                     &ZKAMsg::SymptomCured, &ZKAMsg::ShowTextPopUp,
                                                     &ZKAMsg::EarnedHearts};
    explicit ScannerLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const* type : kTypes)
            bus.subscribeToMessage(*type, this);
    }
    ~ScannerLog() override
    {
        for (unsigned int const* type : kTypes)
            getMessageHandler().unsubscribeToMessage(*type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        auto const map = [&] { return static_cast<ZKPropertyMapMessage const&>(message).getVal(); };
        if (type == ZKUIMessageVals::PushCursor)
            scanner("cursor ", map()->getStringToken(kCursorNameToken).getStr().c_str());
        else if (type == ZKUMsg::PlayUISound)
            scanner("sound ", static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
        else if (type == ZKAMsg::SymptomCured)
            entries.push_back("cured");
        else if (type == ZKAMsg::ShowTextPopUp)
            entries.push_back("popup " +
                              std::string(map()->getStringToken(kDescriptionLocIDToken).getStr().c_str()));
        else
            entries.push_back("hearts " + std::to_string(map()->getInt(kIntValueToken, -1)));
    }
    void scanner(std::string const& kind, std::string const& name)
    {
        if (name.find("Medical") != std::string::npos)
            entries.push_back(kind + name);
    }
    long count(std::string const& entry) const { return std::count(entries.begin(), entries.end(), entry); }
    std::vector<std::string> entries;
};

// The scanner's log with its healing particles ("particles on", "particles off") and its rumble
// ("rumble EVENT"), all of it taken since the last call.
class ScannerEffectsLog : public ScannerLog, public ZKUForceFeedbackManagerNull
{
public:
    explicit ScannerEffectsLog(IZKUMessageHandler& bus) : ScannerLog(bus)
    {
        bus.subscribeToMessage(ZKUMsg::ParticleAttachEvent, this);
        bus.subscribeToMessage(ZKUMsg::ParticleStopEvent, this);
    }
    ~ScannerEffectsLog() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::ParticleAttachEvent, this);
        getMessageHandler().unsubscribeToMessage(ZKUMsg::ParticleStopEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::ParticleAttachEvent)
            entries.push_back("particles on");
        else if (message.getTypeId() == ZKUMsg::ParticleStopEvent)
            entries.push_back("particles off");
        else
            ScannerLog::processMessage(message);
    }
    void sendForceFeedbackEvent(ZKIdentifier const& event, int) override
    {
        entries.push_back("rumble " + std::string(event.getToken().getStr().c_str()));
    }
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// A clock the test sets.
class SetClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.033f; }
    void update() override {}
    float now = 0.0f;
};

class CareToolsSampleDiscTest : public LandedExhibitTest
{
protected:
    void setMode(int mode) { sendInputMode(services.getMessageHandler(), mode, {0}); }
    // Frames of player 0's input with the pointer on the animal (its back, or the pixel given) and A
    // held or not; with ticking, the game's clock moves on a frame each time.
    void frames(int count, bool held, bool ticking = false, int x = kAnimalX, int y = kAnimalY)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        for (int frame = 0; frame < count; ++frame)
        {
            if (ticking)
            {
                OSStandInPump();
                services.getGameTime().update();
            }
            state.setPointerValid(true);
            state.setPointerPosition(x, y);
            state.setButtonState(IALButton::Wii_A, held, 0);
            input.update();
        }
    }
    // The pixel the animal's head bone lands on.
    ZKUVector2 headPixel(IZKEntity const& animal) const
    {
        ZKUTransform head;
        ZKUVector2 pixel(-1.0f, -1.0f);
        ZKRCamera const* const camera = services.getCameraMgr().getCurrentCamera();
        if (camera != nullptr && animal.getAnimatedBoneTransform(ZKStringToken("Head"), head))
            camera->projectPoint(head.getTranslation(), pixel);
        return pixel;
    }
    // Player 0's zone, type and x of the position in the animal's touch variables.
    std::vector<float> touch(IZKEntity& animal) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const variables = animal.getPropertyMap(kTouchVariablesToken);
        if (!variables)
            return {};
        return {static_cast<float>(variables->getInt(kTouchZone0Token, -9)),
                static_cast<float>(variables->getInt(kTouchType0Token, -9)),
                variables->getVector3(kTouchPosition0Token).x};
    }
};
} // namespace

TEST_F(CareToolsSampleDiscTest, TheBrushCleansTheDirtyAnimalWhereItStrokesAndTheHandPetsIt)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    float const dirty = animal->getFloat(kPctDirtyToken, -1.0f);
    EXPECT_GT(dirty, 0.5f) << "the setting's activation made it dirty";
    // Its coat draws its dirt: the one material with a dirt map holds the animal's own.
    auto const* const dirt = animal->getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kDirtyTextureToken);
    ASSERT_NE(dirt, nullptr);
    std::vector<IZKRTexture const*> dirtMaps;
    IZKRModel const& model =
        *static_cast<ZKEntityRendererModel*>(services.getViewRenderer().getRendererForEntity(*animal))->getModel();
    for (unsigned int i = 0; i < model.getNumMeshes(); ++i)
    {
        ZKRModelMesh::Materials materials;
        model.getMesh(i)->getMaterials(materials);
        for (ZKURefCountedPtr<IZKRMaterial> const& material : materials)
            if (unsigned int const slot = material->getTextureHandle(ZKString("BlendAlphaMap"));
                slot != IZKRMaterial::kNoHandle)
                dirtMaps.push_back(material->getTexture(slot));
    }
    EXPECT_EQ(dirtMaps, (std::vector<IZKRTexture const*>{dirt->get()}));
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000}));

    // The brush (the grooming tools report the hose's type): while A is held it rests on the
    // animal's back, zone 2 of its sensitivity map.
    CareDirtLog const log(services.getMessageHandler());
    setMode(ZKIM_GROOM);
    frames(90, true);
    std::vector<float> const brushed = touch(*animal);
    ASSERT_EQ(brushed.size(), 3u);
    EXPECT_EQ(brushed[0], 2.0f);
    EXPECT_EQ(brushed[1], 1.0f);
    EXPECT_NE(brushed[2], -1000.0f);
    EXPECT_GE(log.removed.size(), 30u);
    EXPECT_LE(animal->getFloat(kPctDirtyToken, -1.0f), dirty - 0.1f);
    frames(1, false);
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000})) << "released, the touch is cleared";

    // The hand on its head (zone 1): a bristled touch (type 0, as cleared), told apart by its zone
    // and position.
    ZKUVector2 const head = headPixel(*animal);
    int const headX = static_cast<int>(std::lround(head.x));
    int const headY = static_cast<int>(std::lround(head.y));
    setMode(ZKIM_GENERAL);
    frames(5, true, false, headX, headY);
    std::vector<float> const petted = touch(*animal);
    EXPECT_EQ(petted[0], 1.0f) << "at " << headX << " " << headY;
    EXPECT_EQ(petted[1], 0.0f);
    EXPECT_NE(petted[2], -1000.0f);
    frames(1, false, false, headX, headY);
    EXPECT_EQ(touch(*animal), (std::vector<float>{0, 0, -1000}));
}

TEST_F(CareToolsSampleDiscTest, CleaningTheWholeCoatAnnouncesACleanAnimalOnceThenNothingRemoved)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    auto const* const cleaner = animal->getPropertyPointerConst<ZKURefCountedPtr<QXDirtCleaner>>(kDirtCleanerToken);
    ASSERT_NE(cleaner, nullptr);
    ASSERT_TRUE(*cleaner);
    CareDirtLog const log(services.getMessageHandler());
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            (*cleaner)->removeDirt(ZKUVector2((u + 0.5f) / 8.0f, (v + 0.5f) / 8.0f), 0.15f, 1.0f);
    ASSERT_GE(log.removed.size(), 2u);
    EXPECT_EQ(std::count(log.removed.begin(), log.removed.end(), -1.0f), 1);
    EXPECT_EQ(log.removed[log.removed.size() - 2], -1.0f) << "clean, then the clearing with nothing removed";
    EXPECT_EQ(log.removed.back(), 0.0f);
    EXPECT_EQ(animal->getFloat(kPctDirtyToken, -1.0f), 0.0f);
}

TEST_F(CareToolsSampleDiscTest, TheScannerFindsTheAnimalsSymptomAndCuresItAfterTheCureTime)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    IZKUMessageHandler& bus = services.getMessageHandler();
    ZKASymptomManager const* const symptoms =
        services.getSettingManager().getSymptomManagerMap().getSymptomManagerForEntity(animal);
    ASSERT_NE(symptoms, nullptr);
    bus.dispatchMessage(ZKUMessage(ZKAMsg::TestGiveSymptom));
    ASSERT_EQ(symptoms->getActiveSymptoms().size(), 1u) << "the sore back";

    ScannerLog const log(bus);
    setMode(ZKIM_MEDICALSCANNER);
    frames(1, false, true);
    // Held on the animal's back: the scanner rests on the sore and cures it within the two
    // seconds of "Input/Scanning.pmp", once; released, it powers down.
    frames(75, true, true);
    EXPECT_TRUE(symptoms->getActiveSymptoms().empty());
    frames(1, false, true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"cursor MedicalScanner_Off",
                                                     "cursor MedicalScanner_CuringSickness",
                                                     "sound Play_Tool_Medical_Scanner_PowerUp",
                                                     "sound Play_Tool_Medical_Scanner_Looping_ScanSound",
                                                     "popup {id:SymptomSoreBack}",
                                                     "cured",
                                                     "hearts 1",
                                                     "sound Play_Tool_Medical_Scanner_Found",
                                                     "cursor MedicalScanner_AnimalNotSick",
                                                     "sound Stop_Tool_Medical_Scanner_Looping_ScanSound",
                                                     "sound Play_Tool_Medical_Scanner_AllGood",
                                                     "cursor MedicalScanner_Off",
                                                     "sound Stop_Tool_Medical_Scanner_AllGood",
                                                     "sound Play_Tool_Medical_Scanner_PowerDown"}));
}

// The scanner's cursor state reaches player 0's clip of the "PlayerCursor" layout: each frame of the
// cure sends the arrow's rotation and the cure's progress once, and each change of the scanner's
// cursor sends both back to 0 (to curing, to cured, to off); nothing else sends them.
TEST_F(CareToolsSampleDiscTest, TheScannersRotationAndProgressReachThePlayerCursorLayoutOnceAFrameOfTheCure)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ZKASymptomManager const* const symptoms =
        services.getSettingManager().getSymptomManagerMap().getSymptomManagerForEntity(animal);
    ASSERT_NE(symptoms, nullptr);
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::TestGiveSymptom));
    ASSERT_EQ(symptoms->getActiveSymptoms().size(), 1u);
    auto* const layout = dynamic_cast<ZKFlashMovieLayout*>(
        services.getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken("PlayerCursor")));
    ASSERT_NE(layout, nullptr);
    auto const* const movie = dynamic_cast<GFxMovieRoot const*>(layout->getMovieView());
    ASSERT_NE(movie, nullptr);
    auto const calls = [&] {
        return std::pair{movie->GetInvokeCount("setCursorRotation"),
                         movie->GetInvokeCount("setCursorProgress")};
    };
    ASSERT_EQ(calls(), std::pair(0u, 0u));

    setMode(ZKIM_MEDICALSCANNER);
    frames(1, false, true);
    EXPECT_EQ(calls(), std::pair(0u, 0u)) << "the scanner off sends nothing";
    frames(1, true, true);
    EXPECT_EQ(calls(), std::pair(0u, 0u)) << "the brush reaches the animal a frame after the press";
    unsigned int curing = 0;
    while (!symptoms->getActiveSymptoms().empty() && curing < 300)
    {
        frames(1, true, true);
        ++curing;
        EXPECT_EQ(calls(), std::pair(curing + 1, curing + 1)) << "frame " << curing << " of the cure";
    }
    ASSERT_TRUE(symptoms->getActiveSymptoms().empty());
    EXPECT_TRUE(movie->GetVisible("cursor0.progress")) << "the ring shows the cure";
    EXPECT_FALSE(movie->GetVisible("cursor1.progress"));
    frames(3, true, true);
    EXPECT_EQ(calls(), std::pair(curing + 2, curing + 2)) << "cured: back to 0 once";
    frames(2, false, true);
    EXPECT_EQ(calls(), std::pair(curing + 3, curing + 3)) << "off: back to 0 once";
}

// The scanner's cure over the sample animal's own bones, on a clock the test sets and a cure time
// of exactly one second, with symptoms of the test's own: the time on the sore pauses while the
// scanner is off it or released and carries on when it comes back; a symptom that needs a magic
// moment is shown and scanned but never cured here; the rumble runs while the scanner is on an
// uncured symptom.
TEST_F(CareToolsSampleDiscTest, TheScannersCurePausesOffTheSoreResumesOnItAndLeavesMagicMomentSymptoms)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    ZKUTransform back;
    ZKUTransform head;
    ASSERT_TRUE(animal->getAnimatedBoneTransform(ZKStringToken("Spine1"), back));
    ASSERT_TRUE(animal->getAnimatedBoneTransform(ZKStringToken("Head"), head));
    auto const symptom = [](char const* name, char const* bone, bool magicMoment)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kDescriptionLocIDToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kBoneNameToken, ZKStringToken(bone), kAllocBucketGeneral);
        map->setProperty(kRadiusToken, 0.2f, kAllocBucketGeneral);
        map->setProperty(kRequiresMagicMomentToken, magicMoment, kAllocBucketGeneral);
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map);
    };
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    list->addProperty(kPropertyType_propertymap, symptom("Sore", "Spine1", false));
    list->addProperty(kPropertyType_propertymap, symptom("Fever", "Head", true));
    IZKUMessageHandler& bus = services.getMessageHandler();
    ZKASymptomManagerMap managers;
    ZKASymptomManager& symptoms = *managers.createSymptomManager(bus, animal, list.get());
    ASSERT_EQ(symptoms.giveMaxMinorSymptoms(), 1u);

    ZKCursorMotionInfo const motion;
    QXBrushState brush(QXBrushState::Scanner, motion);
    brush.target = animal;
    QXCursorOverSymptomReporter reporter(brush, managers);
    SetClock clock;
    QXUIManager* const noScreens = nullptr;
    ScannerEffectsLog log(bus);
    QXScannerCursorHandler scanner(brush, 0, bus, reporter, services.getCameraMgr(),
                                   new QXCursorStateMessageSender(0, noScreens),
                                   new QXGUITextPopupOpener(bus, ZKStringToken("Scanner")),
                                   new ZKRandomTimeInterval(clock, 1.0f, 1.0f, true), services.getSettingManager(),
                                   services.getInputInitializer().getInputState(0));
    QXBrushForceFeedbackHandler rumble(brush, log, reporter, 0, ZKIdentifier(ZKStringToken("RumbleOn")),
                                       ZKIdentifier(ZKStringToken("RumbleOff")));
    ZKUVector3 const offTheSore = back.getTranslation() + ZKUVector3(0.0f, 2.0f, 0.0f);
    enum Where
    {
        Released,
        OnSore,
        OffSore,
        OnHead,
    };
    struct Step
    {
        float time;
        Where where;
        std::vector<std::string> seen;
    };
    auto const play = [&](std::vector<Step> const& steps)
    {
        for (Step const& step : steps)
        {
            clock.now = step.time;
            brush.actionHeld = brush.touching = step.where != Released;
            brush.position = step.where == OnHead ? head.getTranslation()
                             : step.where == OffSore ? offTheSore
                                                     : back.getTranslation();
            reporter.update();
            scanner.update();
            rumble.update();
            EXPECT_EQ(log.take(), step.seen) << "at " << step.time;
        }
    };
    // The second of curing runs 0.7 s, loses twice the 0.1 s off the sore (0.6 s), loses 0.1 s more
    // for the 0.05 s released (0.85 s) and ends 0.2 s later; from the first return it would have
    // taken until 11.85 s, from the second until 12.15 s.
    play({
        {10.0f, OnSore, {"cursor MedicalScanner_CuringSickness", "particles on",
                         "sound Play_Tool_Medical_Scanner_PowerUp",
                         "sound Play_Tool_Medical_Scanner_Looping_ScanSound", "rumble RumbleOn"}},
        {10.7f, OnSore, {}},
        {10.75f, OffSore, {"cursor MedicalScanner_SicknessPointer", "particles off",
                           "sound Stop_Tool_Medical_Scanner_Looping_ScanSound", "sound Play_Tool_Medical_Scanner_Bad",
                           "rumble RumbleOff"}},
        {10.85f, OnSore, {"cursor MedicalScanner_CuringSickness", "particles on",
                          "sound Stop_Tool_Medical_Scanner_Bad", "sound Play_Tool_Medical_Scanner_Looping_ScanSound",
                          "rumble RumbleOn"}},
        {11.1f, Released, {"cursor MedicalScanner_Off", "particles off",
                           "sound Stop_Tool_Medical_Scanner_Looping_ScanSound",
                           "sound Play_Tool_Medical_Scanner_PowerDown", "rumble RumbleOff"}},
        {11.15f, OnSore, {"cursor MedicalScanner_CuringSickness", "particles on",
                          "sound Play_Tool_Medical_Scanner_PowerUp",
                          "sound Play_Tool_Medical_Scanner_Looping_ScanSound", "rumble RumbleOn"}},
        {11.25f, OnSore, {}},
        {11.4f, OnSore, {"popup Sore", "cured", "hearts 1", "sound Play_Tool_Medical_Scanner_Found"}},
        {11.45f, OnSore, {"cursor MedicalScanner_AnimalNotSick", "particles off",
                          "sound Stop_Tool_Medical_Scanner_Looping_ScanSound",
                          "sound Play_Tool_Medical_Scanner_AllGood", "rumble RumbleOff"}},
    });
    EXPECT_TRUE(symptoms.getActiveSymptoms().empty());

    // The fever needs the magic moment: the scanner rests on it for ten seconds and cures nothing;
    // once the moment has treated it, the animal still in its moment shows the pointer.
    ASSERT_EQ(symptoms.generateMagicMomentSymptom().name, ZKStringToken("Fever"));
    play({
        {20.0f, OnHead, {"cursor MedicalScanner_CuringSickness", "sound Stop_Tool_Medical_Scanner_AllGood",
                         "sound Play_Tool_Medical_Scanner_Looping_ScanSound", "rumble RumbleOn"}},
        {30.0f, OnHead, {}},
    });
    EXPECT_EQ(symptoms.getActiveSymptoms().size(), 1u);
    ZKURefCountedPtr<IZKPropertyMap> const table = animal->getPropertyMap(kVariableTableToken);
    ASSERT_TRUE(table);
    bool const wasInMoment = table->getBool(kIsInMagicMomentToken, false);
    table->setProperty(kIsInMagicMomentToken, true, kAllocBucketGeneral);
    symptoms.clearMagicMomentSymptom();
    play({
        {31.0f, OnHead, {"cursor MedicalScanner_SicknessPointer", "sound Stop_Tool_Medical_Scanner_Looping_ScanSound",
                         "sound Play_Tool_Medical_Scanner_Bad", "rumble RumbleOff"}},
    });
    table->setProperty(kIsInMagicMomentToken, wasInMoment, kAllocBucketGeneral);
    scanner.handleBrushRemovedFromWorld();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"sound Stop_Tool_Medical_Scanner_Bad"}));
}

// Every sound the care tools name is an event of the disc's interface bank, which the program loads
// at start:
// the sweep, spray and end sounds of the tools' data files and the scanner's own.
TEST(CareToolsSoundTest, EverySoundTheCareToolsNameIsAnEventTheProgramLoads)
{
    SampleDiscServices start;
    QXServiceLayer const services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_EQ(std::ranges::count_if(
                  start.writer.lines, [](std::string const& line)
                  { return line.starts_with("Sound: 6 banks loaded [Init, UI, Motion, Music, Ambience, World], 65 events"); }),
              1);
    std::ifstream in(std::filesystem::path(ZK_SAMPLE_DISC) / "data/00_Retail/Sound/00_Retail/UI.bnk", std::ios::binary);
    std::vector<unsigned char> const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SoundKitBank ui;
    ASSERT_EQ(ui.read(bytes.data(), bytes.size()), "");
    std::vector<std::string> names = {
        "Play_Tool_Medical_Scanner_PowerUp", "Play_Tool_Medical_Scanner_PowerDown",
        "Play_Tool_Medical_Scanner_AllGood", "Stop_Tool_Medical_Scanner_AllGood",
        "Play_Tool_Medical_Scanner_Bad", "Stop_Tool_Medical_Scanner_Bad",
        "Play_Tool_Medical_Scanner_Looping_ScanSound", "Stop_Tool_Medical_Scanner_Looping_ScanSound",
        "Play_Tool_Medical_Scanner_Found"};
    struct Tool
    {
        char16_t const* file;
        std::vector<ZKPropertyKey const*> keys;
    };
    for (Tool const& tool : {Tool{u"Input/Brush.xml", {&kStartSoundToken, &kEndSoundToken}},
                             Tool{u"Input/SoapyBrush.xml", {&kStartSoundToken, &kEndSoundToken}},
                             Tool{u"Input/MuddyHand.xml", {&kStartSoundToken, &kEndSoundToken}},
                             Tool{u"Input/Hose.xml", {&kStartSoundToken, &kStopSoundToken, &kEndSoundToken}}})
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const data =
            services.getResourceSystem().getResourceManager().loadTypedConst<IZKPropertyMap>(ZKUResourceName(tool.file),
                                                                                            true, kResourceTypePMap);
        ASSERT_TRUE(data);
        for (ZKPropertyKey const* key : tool.keys)
        {
            std::string const name = data->getStringToken(*key, ZKStringToken::sEmptyString).getStr().c_str();
            EXPECT_FALSE(name.empty()) << key->getToken().getStr().c_str();
            names.push_back(name);
        }
    }
    for (std::string const& name : names)
        EXPECT_NE(ui.findEvent(AK::SoundEngine::GetIDFromString(name.c_str())), nullptr) << name;
}
