// The viewing pen in the running program, in process, as the screens that show one animal up close
// will open it: once the exhibit has loaded after the main menu's slot-0 choice, the pen is prepared
// with a tapir and loaded; the animal-editor turntable is switched on in the animal editor's input
// mode, and an input script drags the pointer a quarter of the screen to the right over the turning
// area. The pictures before and after the drag are the goldens "viewing_pen" and
// "viewing_pen_turned"; the animal's voice performance plays out over the frames; taking the animal
// away empties the pen.
#include "console/InputScript.h"
#include "console/VI.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/InputModeMessage.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraAnimalEditor.h"
#include "game/camera/QXCameraAnimalEditorController.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalViewVocalPerformanceController.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "input/eZKInputMode.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/model/ZKRPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/particle/ZKRParticleMath.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/SteppedClock.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
ZKStringToken const kTapirs("StrongHoofed");

ZKUMessage* loadViewingPen()
{
    ZKURefCountedPtr<IZKPropertyMap> const setting(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    setting->setProperty(kInstanceNameToken, QXInstanceDataManager::getAnimalViewingPenInstanceID(),
                         kAllocBucketGeneral);
    return ZKPropertyMapMessage(QXMessageTypes::LoadSetting, setting).clone();
}

// The pen's camera controller while an animal-editor camera is the setting's active one.
QXCameraAnimalEditorController* editorCamera(QXServiceLayer const& services)
{
    ZKCameraBase const* const camera = sampleExhibitCamera(services);
    return camera != nullptr && camera->getCameraType() == QXCameraAnimalEditor::kType
               ? dynamic_cast<QXCameraAnimalEditorController*>(camera->getController())
               : nullptr;
}

GoldenPicture shownPicture()
{
    GoldenPicture picture;
    u8 const* const shown = VIStandInShownFrame(&picture.width, &picture.height);
    picture.rgb.assign(shown, shown + static_cast<std::size_t>(picture.width) * picture.height * 3);
    return picture;
}

// Plays the pen out frame by frame, counting physics steps from the pen's load: prepares and loads
// it once the exhibit stands, switches the turntable on, starts the script and a voice performance,
// takes the pictures and takes the animal away again.
class PenScript : public ZKUListener
{
public:
    // Steps after the pen's load: the turntable goes on, the pictures are taken, the animal goes.
    static constexpr int kTurntableOn = 10;
    static constexpr int kDragStart = 30;
    static constexpr int kDragEnd = 40;
    static constexpr int kRelease = 45;
    static constexpr int kTurnedShot = 60;
    static constexpr int kTakenAway = 65;
    // A frame drawn is shown at the start of the next: three frames drawn show one.
    static constexpr int kFramesToShow = 3;

    PenScript(QXServiceLayer& services, std::filesystem::path script)
        : ZKUListener(services.getMessageHandler()), mServices(services), mScript(std::move(script))
    {
        for (unsigned int const type : types())
        {
            services.getMessageHandler().subscribeToMessage(type, this);
        }
    }
    ~PenScript() override
    {
        for (unsigned int const type : types())
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
        if (mAnimal != 0)
        {
            getMessageHandler().unsubscribeToTargetedMessage(mAnimal, ZKAMsg::SendBehaviorEvent, this);
        }
    }

    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        if (type == ZKAMsg::SettingFullyUnloaded)
        {
            bodiesAfterUnload.push_back(mServices.getPhysicsWorld().getWorld()->getRigidBodies().size());
        }
        else if (type == ZKAMsg::SettingFullyLoaded)
        {
            ++loads;
            mSteps = 0;
            if (loads == 2)
            {
                // As the stories of the screens that open the pen will: the game runs again.
                getMessageHandler().enqueueMessage(new ZKUMessage(ZKAMsg::StartGameSimulation));
            }
        }
        else if (type == ZKUMsg::PrePhysicsSimStep)
        {
            step();
        }
        else if (loads == 2 && mSteps <= kTakenAway)
        {
            heard.push_back(describe(type) + "@" + std::to_string(mSteps));
        }
    }

    int loads = 0;
    // The physics world's bodies each time a setting has gone.
    std::vector<std::size_t> bodiesAfterUnload;
    std::vector<std::string> heard;
    std::vector<std::string> penEntities;
    int cameraType = 0;
    float yawBefore = 1.0f;
    float yawAfter = 0.0f;
    int stateAfter = 0;
    bool penEmptied = false;
    GoldenPicture front;
    GoldenPicture turned;

private:
    static std::vector<unsigned int> types()
    {
        return {ZKUMsg::PrePhysicsSimStep, ZKAMsg::SettingFullyLoaded, ZKAMsg::SettingFullyUnloaded, ZKUIMessageVals::PushCursor,
                ZKUIMessageVals::PopCursor, ZKUMsg::PlayUISound, ZKAMsg::RemoveSpawnedEntity};
    }
    static std::string describe(unsigned int type)
    {
        if (type == ZKUIMessageVals::PushCursor)
            return "push";
        if (type == ZKUIMessageVals::PopCursor)
            return "pop";
        if (type == ZKUMsg::PlayUISound)
            return "sound";
        if (type == ZKAMsg::SendBehaviorEvent)
            return "behaviour";
        return "remove";
    }

    void step()
    {
        ++mSteps;
        QXGUI3DAnimalViewUIPreparer& preparer = *mServices.getListenerManager()->getViewPreparer();
        if (loads == 1 && mSteps == 5)
        {
            preparer.setCurrentFamily(kTapirs);
            preparer.prepareAnimalViewSetting();
            getMessageHandler().enqueueMessage(loadViewingPen());
        }
        if (loads != 2)
        {
            return;
        }
        if (mSteps == kTurntableOn)
        {
            turntableOn();
        }
        if (mSteps == kDragStart - kFramesToShow || mSteps == kTurnedShot - kFramesToShow)
        {
            mDrawn.emplace();
        }
        if (mSteps == kDragStart)
        {
            front = shownPicture();
            mDrawn.reset();
            yawBefore = editorCamera(mServices) != nullptr ? editorCamera(mServices)->getYaw() : 1.0f;
        }
        if (mSteps == kTurnedShot)
        {
            turned = shownPicture();
            mDrawn.reset();
            if (QXCameraAnimalEditorController const* const camera = editorCamera(mServices))
            {
                yawAfter = camera->getYaw();
                stateAfter = camera->getState();
            }
        }
        if (mSteps == kTakenAway)
        {
            preparer.unprepareAnimalViewSetting();
            penEmptied = !mServices.getInstanceData().getEntitiesForSettingInstance(
                                QXInstanceDataManager::getAnimalViewingPenInstanceID()) ||
                         mServices.getInstanceData()
                                 .getEntitiesForSettingInstance(QXInstanceDataManager::getAnimalViewingPenInstanceID())
                                 ->size() == 0;
        }
    }

    // The animal editor's screen opens: the turntable in its mode, player 0 in the editor's input mode,
    // the voice performance of the pen's animal, and the script's drag from here on.
    void turntableOn()
    {
        IZKSetting* const setting = mServices.getSettingManager().getSetting();
        IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
        ZKEntityHandle animal =
            entities != nullptr ? entities->getEntity(ZKStringToken("EditorStrongHoofed1")) : ZKEntityHandle();
        if (animal.isValid())
        {
            penEntities.emplace_back(animal->getStringToken(kNameToken, ZKStringToken::sEmptyString).getStr().c_str());
            mAnimal = animal.getGUID();
            getMessageHandler().subscribeToTargetedMessage(mAnimal, ZKAMsg::SendBehaviorEvent, this);
        }
        ZKCameraBase const* const camera = sampleExhibitCamera(mServices);
        cameraType = camera != nullptr ? camera->getCameraType() : 0;
        getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::ActivateTurntableAnimalEditor));
        sendInputMode(getMessageHandler(), ZKIM_ANIMALEDITOR, {0});
        QXGUIAnimalViewVocalPerformanceController& voices = *mServices.getVocalPerformances();
        voices.setTargetEntity(animal.isValid() ? animal.operator->() : nullptr);
        voices.queueNewVocalParrotPerformance(ZKStringToken("Play_UI_Select"), ZKStringToken("Voice1"),
                                              ZKStringToken("Happy"), 0.5f);
        // From the turntable's frame on: the pointer rests over the turning area, presses, is dragged a
        // quarter of the screen (160 of 640 pixels) to the right and lets go.
        {
            std::ofstream out(mScript);
            int const from = kDragStart - kTurntableOn;
            out << "0 0 point 150 260\n";
            out << from << " 0 press A\n";
            for (int i = 1; i <= kDragEnd - kDragStart; ++i)
            {
                out << from + i << " 0 point " << 150 + 16 * i << " 260\n";
            }
            out << kRelease - kTurntableOn << " 0 release A\n";
        }
        ASSERT_TRUE(InputScriptStandInLoad(mScript.string().c_str()));
    }

    QXServiceLayer& mServices;
    std::filesystem::path const mScript;
    int mSteps = 0;
    unsigned int mAnimal = 0;
    std::optional<DrawnFrames> mDrawn;
};
} // namespace

TEST(ViewingPenTurntableSampleDiscTest, ThePensTapirIsFramedByTheEditorCameraAndTurnedByADragOnTheTurntable)
{
    ZKRParticleMath::resetSeed();
    SteppedClock const stepped(kOSStandInScriptFrameMilliseconds);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getListenerManager(), nullptr);
    ASSERT_NE(services.getListenerManager()->getViewPreparer(), nullptr);
    std::filesystem::path const script =
        std::filesystem::temp_directory_path() / ("zoo-viewing-pen-" + std::to_string(getpid()) + ".txt");
    {
        PenScript pen(services, script);
        EXPECT_EQ(runGameChoosingSlotZero(services, 1200), 0);
        InputScriptStandInReset();
        std::filesystem::remove(script);

        EXPECT_GE(pen.loads, 2) << "the exhibit, then the pen";
        EXPECT_EQ(pen.penEntities, std::vector<std::string>{"EditorStrongHoofed1"});
        EXPECT_EQ(pen.cameraType, QXCameraAnimalEditor::kType);
        EXPECT_FLOAT_EQ(pen.yawBefore, 0.0f);
        EXPECT_EQ(pen.stateAfter, QXCameraAnimalEditorController::kMain);
        EXPECT_NEAR(pen.yawAfter, -1.0f, 1.0e-4f) << "a quarter-screen drag to the right";
        EXPECT_TRUE(pen.penEmptied);
        // Nothing before the exhibit, and nothing of the exhibit (its ragdolls included) once it is gone.
        EXPECT_EQ(pen.bodiesAfterUnload, (std::vector<std::size_t>{0, 0}));
        // The turntable's idle cursor over the turning area, swapped for the active one while the
        // button is held and back when it is let go; the voice's sound at once and its behaviour
        // event once more than half a second has passed (16 frames of 33 ms); the pen's animal removed.
        EXPECT_EQ(pen.heard, (std::vector<std::string>{"pop@10", "push@10", "sound@10", "push@11", "behaviour@26",
                                                       "pop@31", "push@31", "pop@46", "push@46", "remove@65"}));
        ASSERT_FALSE(pen.front.rgb.empty());
        EXPECT_TRUE(matchesGolden("viewing_pen", pen.front, 4, 200));
        EXPECT_TRUE(matchesGolden("viewing_pen_turned", pen.turned, 4, 200));
    }
    auto const penLoaded = std::ranges::find_if(start.writer.lines, [](std::string const& line)
                                                 { return line.starts_with("Setting loaded: Config/ViewingPen/"); });
    ASSERT_NE(penLoaded, start.writer.lines.end());
    EXPECT_TRUE(penLoaded->starts_with("Setting loaded: Config/ViewingPen/ViewingPenSetting.pmp, instance "
                                       "\"UI_Animal_Viewing_Pen\", ")) << *penLoaded;
    // As the pen's load completes, only its turntable: the tapir's ragdoll comes with its graph's first frame.
    EXPECT_EQ(std::ranges::count(start.writer.lines, std::string("Setting bodies: 1 [Turntable]")), 1);
    EXPECT_TRUE(std::ranges::any_of(start.writer.lines, [](std::string const& line)
                                    { return line.starts_with("Setting entities: ") &&
                                             line.find("EditorStrongHoofed1") != std::string::npos &&
                                             line.ends_with("camera AnimalEditorCamera (AnimalEditor)"); }));
}
