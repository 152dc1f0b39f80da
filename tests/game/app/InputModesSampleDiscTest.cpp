// The input root on the program's own services over the baked sample disc: which handlers are live
// in which player's mode, the tool keys' way through the tool well, and rumble on a recording path;
// and in the running exhibit, an input script that holds the pointer at the screen's edge turns the
// stage view only in the hand's mode, not while the hand touches the animal.
#include "console/InputScript.h"
#include "console/OS.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/InputModeMessage.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SaveFilesCreated.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/tools/QXInputInitializer.h"
#include "input/IZKUForceFeedbackDevice.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/IZKUForceFeedbackManagerFactory.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKInteractionModeType.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"
#include "support/SteppedClock.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Every rumble request as "player:id".
class InputModesRumbleLog : public IZKUForceFeedbackManager
{
    struct Device : IZKUForceFeedbackDevice
    {
        Device(std::vector<std::string>& log, int player) : log(log), player(player) {}
        void sendForceFeedbackEvent(ZKIdentifier const& id) override
        {
            log.push_back(std::to_string(player) + ":" + id.getToken().getStr().c_str());
        }
        void setDeviceActive(bool) override {}
        std::vector<std::string>& log;
        int player;
    };

public:
    IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int player) override
    {
        devices[player] = std::make_unique<Device>(log, player);
        return devices[player].get();
    }
    IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int player) override
    {
        return devices.contains(player) ? devices[player].get() : nullptr;
    }
    void sendForceFeedbackEvent(ZKIdentifier const& id, int player) override
    {
        if (auto* device = getForceFeedbackDeviceForPlayer(player))
            device->sendForceFeedbackEvent(id);
    }

    static inline std::vector<std::string> log;
    std::map<int, std::unique_ptr<Device>> devices;
};

// The console's factories, with rumble recorded instead of played.
struct InputModesFactories : QXFactoryFactoryWii
{
    struct Rumble : IZKUForceFeedbackManagerFactory
    {
        IZKUForceFeedbackManager* create(IZKUMessageHandler&, IZKUResourceManager&, IZKUGUIDGenerator&,
                                         ZKUTimekeeper const&) const override
        {
            return new InputModesRumbleLog();
        }
    };
    IZKUForceFeedbackManagerFactory* createForceFeedbackManagerFactory(IZKSoundManager&, bool) const override
    {
        return new Rumble();
    }
};

class InputModesSampleDiscTest : public ::testing::Test
{
protected:
    // The modal notice of the save files' creation is down before the modes are looked at.
    InputModesSampleDiscTest() { createSaveFilesAtOnce(services); }
    void setMode(int mode, std::vector<int> const& players)
    {
        sendInputMode(services.getMessageHandler(), mode, players);
        input.getInputMgr().update();
    }
    std::size_t live() const { return input.getInputMgr().getNumActiveHandlers(); }
    int modeOf(int player) const { return input.getInputModeMgr(player).getCurrentMode(); }

    SampleDiscServices start;
    InputModesFactories factories;
    QXServiceLayer services{start.args, start.writer, factories, start.serviceFactory};
    QXInputInitializer& input = services.getInputInitializer();
};

TEST_F(InputModesSampleDiscTest, EachPlayersModeHoldsItsBuiltRowsBesideTheAlwaysLiveHandlers)
{
    ASSERT_EQ(input.getNumPlayers(), 4);
    EXPECT_EQ(input.getDataMapsLoaded(), 24);
    // Before any mode: each player's global hotkeys, rumble handler, GUI input handler and the setter
    // of its pick under the pointer; nothing else.
    input.getInputMgr().update();
    EXPECT_EQ(live(), 16u);
    // The basic modes of player 0 hold the four players' in-world hotkeys and the exit button; every
    // player's basic modes its tool-plane cursor; the hand's mode each player's entity interaction
    // handler, its inspection cursor, its petting hand, its rollover particles, its light wobbler, its
    // long press to the rollover hand and its mode cursor; player 0's also the lock-on sounds, and the
    // stage view's panner and zoomer, the lock-on pad and the free camera's pad, which every basic
    // mode of player 0 holds.
    setMode(ZKIM_GENERAL, {0, 1, 2, 3});
    EXPECT_EQ(live(), 58u);
    // Player 0's turntable beside the always-live; players 1 to 3 never have one, and the stage
    // view's handlers leave with the basic modes.
    setMode(ZKIM_ANIMALEDITOR, {0, 1, 2, 3});
    EXPECT_EQ(live(), 17u);
    // The smoke canister adds its two cursors, its smoke at the cursor and the canister itself, which
    // asks build mode's evaluator, beside the handlers of player 0 every tool shares (below).
    setMode(ZKIM_SMOKECANISTER, {0});
    EXPECT_EQ(live(), 31u);
    // The brush adds its tool list, its grooming handler and its two cursors; the hose its list, its
    // handler, the build-cursor switcher, its two cursors, its spray and splash, the camera force
    // applier, the strong wobbler and its matching-tag build; the exit button, the in-world hotkeys, the tool-plane cursor,
    // the stage view's handlers, the lock-on and camera pads and the entity interaction handler,
    // shared by the three, stay.
    setMode(ZKIM_GROOM, {0});
    EXPECT_EQ(live(), 31u);
    setMode(ZKIM_HOSE, {0});
    EXPECT_EQ(live(), 37u);
    setMode(ZKIM_BUILD, {1});
    EXPECT_EQ(live(), 45u) << "build's cursor, opacity listener, activators, its button, the build-cursor switcher, "
                              "entity interaction and the tool-plane cursor";

    // In the rollover mode, the action button's release sends the player back to the hand.
    setMode(ZKIM_ROLLOVER, {2});
    EXPECT_EQ(modeOf(2), ZKIM_ROLLOVER);
    // Each player's interactions follow its own mode: the hose's tool is ready, build builds, the
    // rollover rolls over; the fourth player is still in the hand's.
    auto const interactionModes = [&]
    {
        std::vector<std::string> names;
        for (int player = 0; player < 4; ++player)
        {
            names.emplace_back(input.getInteractionMode(player).getToken().getToken().getStr().c_str());
        }
        return names;
    };
    EXPECT_EQ(interactionModes(), (std::vector<std::string>{"toolready", "build", "rollover", "general"}));
    input.getInputMgr().update();
    EXPECT_EQ(modeOf(2), ZKIM_GENERAL);
    EXPECT_EQ(interactionModes()[2], "general");

    // A modal layout makes everyone modal and gives each back its mode.
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKUIMessageVals::ActivateModalUI));
    EXPECT_EQ(modeOf(0), ZKIM_MODAL);
    EXPECT_EQ(modeOf(3), ZKIM_MODAL);
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKUIMessageVals::DeactivateModalUI));
    EXPECT_EQ((std::vector<int>{modeOf(0), modeOf(1), modeOf(2), modeOf(3)}),
              (std::vector<int>{ZKIM_HOSE, ZKIM_BUILD, ZKIM_GENERAL, ZKIM_ANIMALEDITOR}));
}

// A build item's answer to A's press ("PaintBuildItem" for the player) becomes the build request in
// build mode and the delete request in delete mode, whatever order the input manager updates the
// shared entity interaction handler in; outside those modes it goes nowhere.
TEST_F(InputModesSampleDiscTest, APaintRequestBuildsInBuildModeAndDeletesInDeleteMode)
{
    HeardMessages heard(services.getMessageHandler(),
                        {QXMessageTypes::BuildNextItemInSlot, QXMessageTypes::DeleteItemInSlot});
    auto const paint = [&](int player)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, 7u, kAllocBucketGeneral);
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::PaintBuildItem, map));
    };
    setMode(ZKIM_GENERAL, {0});
    paint(0);
    setMode(ZKIM_BUILD, {0});
    paint(0);
    setMode(ZKIM_DELETE, {0});
    paint(0);
    EXPECT_EQ(heard.types,
              (std::vector<unsigned int>{QXMessageTypes::BuildNextItemInSlot, QXMessageTypes::DeleteItemInSlot}));
}

TEST_F(InputModesSampleDiscTest, ThePointerLeavingAndComingBackRumblesTwiceAndAttackModeLoops)
{
    InputModesRumbleLog::log.clear();
    IIALInputState& state = input.getInputState(0);
    state.setPointerValid(true);
    input.getInputMgr().update();
    input.getInputMgr().update();
    InputModesRumbleLog::log.clear();
    state.setPointerValid(false);
    input.getInputMgr().update();
    state.setPointerValid(true);
    input.getInputMgr().update();
    EXPECT_EQ(InputModesRumbleLog::log, (std::vector<std::string>{"0:ShortRumbleSoft", "0:ShortRumbleSoft"}));

    InputModesRumbleLog::log.clear();
    setMode(ZKIM_ATTACKMAGICMOMENT, {1});
    setMode(ZKIM_GENERAL, {1});
    EXPECT_EQ(InputModesRumbleLog::log,
              (std::vector<std::string>{"1:BeginContinuousRumbleHard", "1:EndContinuousRumbleHard"}));
}

// Blocks taken from the host heap and the memory manager's unit heaps, and the free memory of each
// expanded heap; reading them allocates nothing.
using InputModesMemory = std::array<unsigned long, 1 + ZKUnitHeapWii::kNumUnitHeaps + MemAllocatorWii::kNumHeaps>;
InputModesMemory inputModesMemoryNow()
{
    auto const& console = *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    InputModesMemory now{hostAllocations()};
    for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        now[1 + heap] = console.getUnitHeaps().getUnitHeap(heap).allocationCount;
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        now[1 + ZKUnitHeapWii::kNumUnitHeaps + heap] = console.getHeap(heap).getFreeMemory();
    return now;
}

// The input root's frames (pointers, handlers, input states, the UI manager), with a tool switch
// every tenth frame.
TEST_F(InputModesSampleDiscTest, AHundredFramesOfTheInputRootWithToolSwitchesTakeNoMemory)
{
    // The two requests are made once, as the tool well keeps its one map.
    ZKURefCountedPtr<IZKPropertyMap> requests[2];
    for (int i = 0; i < 2; ++i)
    {
        requests[i] = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        requests[i]->setProperty(kInputModeToken, i == 0 ? ZKIM_GROOM : ZKIM_GENERAL, kAllocBucketGeneral);
        requests[i]->setProperty(kPlayerIDToken, 0, kAllocBucketGeneral);
    }
    setMode(ZKIM_GENERAL, {0, 1, 2, 3});
    auto const frames = [&](int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            if (frame % 10 == 0)
                services.getMessageHandler().dispatchMessage(
                    ZKPropertyMapMessage(ZKAMsg::SetInputMode, requests[(frame / 10) % 2]));
            input.update();
        }
    };
    frames(20);
    InputModesMemory const before = inputModesMemoryNow();
    frames(100);
    EXPECT_EQ(inputModesMemoryNow(), before);
    EXPECT_EQ(modeOf(0), ZKIM_GENERAL);
}

// Calls back once a game frame, before the physics step, with the frames pumped since it was made.
class InputModesFrameWatch : public ZKUListener
{
public:
    InputModesFrameWatch(IZKUMessageHandler& bus, std::function<void(int)> watch)
        : ZKUListener(bus), mWatch(std::move(watch)), mBase(OSStandInFramesPumped())
    {
        bus.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    ~InputModesFrameWatch() override
    {
        getMessageHandler().unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
    }
    void processMessage(ZKUMessage const&) override
    {
        mWatch(static_cast<int>(OSStandInFramesPumped() - mBase));
    }

private:
    std::function<void(int)> mWatch;
    unsigned int mBase;
};

// The program's game played from its start by an input script on remote 0, slot 0 chosen from the
// main menu, on the stepped clock of scripted runs.
class InputModesScriptedTest : public testing::Test
{
protected:
    // The frame by which the opening flight has landed.
    static constexpr int kLanded = 300;

    ~InputModesScriptedTest() override
    {
        InputScriptStandInReset();
        std::filesystem::remove(mScript);
    }
    // Plays the lines ("FRAME EVENT", frames counted from the script's load, where the watch starts)
    // for frames.
    void play(std::vector<std::pair<int, std::string>> const& lines, int frames)
    {
        {
            std::ofstream out(mScript);
            for (auto const& [frame, event] : lines)
                out << frame << " 0 " << event << "\n";
        }
        ASSERT_TRUE(InputScriptStandInLoad(mScript.string().c_str()));
        EXPECT_EQ(runGameChoosingSlotZero(services, frames), 0);
    }
    int modeOf0() const { return services.getInputInitializer().getInputModeMgr(0).getCurrentMode(); }

    SteppedClock const stepped{kOSStandInScriptFrameMilliseconds};
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    std::filesystem::path const mScript =
        std::filesystem::temp_directory_path() / ("zoo-input-modes-" + std::to_string(getpid()) + ".txt");
};

// The hand held on the animal touches it; the pointer then held at the screen's right edge leaves
// the view where it was until the hand lets go, and then turns it. While the hand touches, the
// pointer moves by the remote's motion, and the first sample after the touch takes hold is dropped:
// two samples at the edge carry it there.
TEST_F(InputModesScriptedTest, ThePointerAtTheScreensEdgeTurnsTheViewOnlyOnceTheTouchIsOver)
{
    constexpr int kPress = kLanded + 5;
    constexpr int kEdge = kLanded + 60;
    constexpr int kRelease = kLanded + 120;
    constexpr int kEnd = kLanded + 180;
    std::map<int, int> modes;
    std::map<int, int> pointerX;
    std::map<int, ZKUVector3> views;
    InputModesFrameWatch const watch(
        services.getMessageHandler(),
        [&](int frame)
        {
            if (ZKCameraBase const* const camera = sampleExhibitCamera(services))
            {
                int y = 0;
                services.getInputInitializer().getInputState(0).getPointerPosition(pointerX[frame], y);
                modes[frame] = modeOf0();
                views[frame] = camera->getViewDir();
            }
        });
    play({{kLanded, "point 270 193"},
          {kPress, "press A"},
          {kEdge, "point 639 193"},
          {kEdge + 1, "point 639 193"},
          {kRelease, "release A"},
          {kRelease + 2, "point 639 193"}},
         kEnd);

    ASSERT_TRUE(views.contains(kEdge) && views.contains(kRelease - 1) && views.contains(kEnd - 1));
    EXPECT_EQ(modes[kEdge], ZKIM_TOUCH) << "the hand held on the animal touches it";
    EXPECT_EQ(modes[kRelease - 1], ZKIM_TOUCH);
    EXPECT_GT(pointerX[kRelease - 1], 480) << "the pointer is in the picture's right quarter";
    EXPECT_LT((views[kRelease - 1] - views[kEdge]).length(), 1e-5f) << "the view keeps still while touching";
    EXPECT_EQ(modes[kEnd - 1], ZKIM_GENERAL);
    EXPECT_GT((views[kEnd - 1] - views[kRelease - 1]).length(), 0.05f) << "the hand's edge turns the view";
}
} // namespace
