// The players' cursors on the program's services over the baked sample disc: once shown, player
// 0's cursor follows a moving pointer through the GUI input handler, the UI manager and the cursor
// layout's movie without taking memory, frame after frame; under a modal screen it stays opaque.
#include "console/VI.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "core/platform/IIALInputState.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SaveFilesCreated.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "game/gui/QXUIManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRShadowMapMgr.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/DrawnFrames.h"
#include "support/GoldenImage.h"
#include "support/HostAllocations.h"
#include "support/SteppedClock.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUICursorManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using CursorMemory = std::array<unsigned long, 1 + ZKUnitHeapWii::kNumUnitHeaps + MemAllocatorWii::kNumHeaps>;

// Blocks taken from the host heap and the unit heaps, and each expanded heap's lowest free space.
CursorMemory cursorMemoryNow()
{
    auto const& console = *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    CursorMemory now{hostAllocations()};
    for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        now[1 + heap] = console.getUnitHeaps().getUnitHeap(heap).allocationCount;
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        now[1 + ZKUnitHeapWii::kNumUnitHeaps + heap] = console.getHeap(heap).lowestFree;
    return now;
}

TEST(CursorSampleDiscTest, AShownCursorFollowsAMovingPointerWithoutTakingMemory)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    QXInputInitializer& input = services.getInputInitializer();
    IZKUMessageHandler& bus = services.getMessageHandler();
    ASSERT_NE(input.getCursorManager(), nullptr);
    EXPECT_EQ(input.getCursorManager()->getCursorCount(), 4u);

    bus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeGUICursors));
    ZKURefCountedPtr<IZKPropertyMap> const general(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    general->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, general));
    bus.dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    IIALInputState& pointer = input.getInputState(0);
    pointer.setPointerValid(true);
    auto const frames = [&](int count, int from)
    {
        for (int frame = from; frame < from + count; ++frame)
        {
            pointer.setPointerPosition(100 + frame % 200, 120 + frame % 90);
            input.update();
        }
    };
    frames(20, 0);
    IZKGUILayout* const layout =
        services.getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken("PlayerCursor"));
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isVisible()) << "shown with player 0's cursor";

    CursorMemory const before = cursorMemoryNow();
    frames(100, 20);
    EXPECT_EQ(cursorMemoryNow(), before);
}

// The cursor opacities asked for, as (player, opacity).
class CursorOpacityLog : public ZKUListener
{
public:
    explicit CursorOpacityLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::SetCursorOpacity, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const map =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        asked.emplace_back(map->getInt(kPlayerIDToken, -1), map->getInt(kIntValueToken, -1));
    }
    std::vector<std::pair<int, int>> asked;
};

// The on-screen keyboard is a modal screen: while it is up every player is in ZKIM_MODAL, the other
// players' cursors are dimmed to 40 and player 0's modal cursor, the general arrow, is drawn over the
// keyboard at the pointer (200, 150), (200, 142) of the 640 x 456 picture, at full opacity.
TEST(CursorSampleDiscTest, UnderAModalScreenPlayerZerosCursorIsDrawnAtFullOpacity)
{
    DrawnFrames const drawn;
    SteppedClock const stepped(QXGame::kFrameRateCap);
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    createSaveFilesAtOnce(services);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();
    QXUIManager* const ui = services.getUIManager();
    ASSERT_NE(ui, nullptr);
    auto const draw = [&]
    {
        services.getAppRenderer()->drawApp(
            true, view.getLightRig(), ui, services.getShadowSystem()->getShadowManager(), nullptr,
            view.getBackdropName(), view.getSetting()->getWater(), false, false);
    };
    skipSampleExhibitActivationFrames(services, draw);

    IZKUMessageHandler& bus = services.getMessageHandler();
    QXInputInitializer& input = services.getInputInitializer();
    // As the exhibit's story does once it stands. The main menu, which the loading screen covered,
    // closes in the same frame; still shown as it goes, it must not be taken for the screen that
    // hides the view.
    bus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, ZKStringToken("LoadingScreen")));
    bus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeGUICursors));
    ZKURefCountedPtr<IZKPropertyMap> const general(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    general->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, general));
    bus.dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    IIALInputState& pointer = input.getInputState(0);
    pointer.setPointerValid(true);
    pointer.setPointerPosition(200, 150);
    auto const frames = [&](int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            input.update();
            ui->update();
            view.update();
            draw();
        }
    };
    frames(2);
    EXPECT_FALSE(ui->isObscuringViewOpen()) << "the menu and the loading screen have closed";

    CursorOpacityLog const opacities(bus);
    ZKURefCountedPtr<IZKPropertyMap> const request(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    request->setProperty(kGUINameToken, ZKStringToken("MainMenu"), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ShowVirtualKeyboard, request));
    for (int player = 0; player < 4; ++player)
        EXPECT_EQ(input.getInputModeMgr(player).getCurrentMode(), ZKIM_MODAL) << "player " << player;
    frames(3);
    EXPECT_EQ(opacities.asked, (std::vector<std::pair<int, int>>{{1, 40}, {2, 40}, {3, 40}}));

    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zk-modal-cursor-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(VIStandInWriteScreenshot(shot.string().c_str()));
    GoldenPicture picture;
    ASSERT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    EXPECT_TRUE(matchesGolden("modal_cursor", picture, 4, 200));
    // The modal idle cursor, the arrow, keeps its grey outline (0x6f) over the keyboard's light text
    // field (0xf5f4ed, from y 140 to 172): dimmed to 40, the outline would be mixed to about 0xbf.
    unsigned int outline = 0;
    for (std::uint32_t y = 140; y < 172; ++y)
        for (std::uint32_t x = 195; x < 240; ++x)
        {
            std::uint8_t const* rgb = &picture.rgb[3 * (y * picture.width + x)];
            outline += rgb[0] < 0x90 && rgb[1] < 0x90 && rgb[2] < 0x90 ? 1 : 0;
        }
    EXPECT_GE(outline, 20u);
}

// Every tool's and mode's idle and active cursor is in each player's name map, and its image is on
// the disc beside the cursor layout's movie.
TEST(CursorSampleDiscTest, EveryToolsCursorsHaveImagesForEveryPlayer)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKUICursorManager const* const cursors = services.getInputInitializer().getCursorManager();
    ASSERT_NE(cursors, nullptr);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    std::filesystem::path const images =
        std::filesystem::path(ZK_SAMPLE_DISC) / "data/00_Retail/UI/Flash/PlayerCursor/00_Retail";
    int named = 0;
    for (char16_t const* file :
         {u"Input/GeneralMode.xml", u"Input/RolloverMode.xml", u"Input/BuildMode.xml", u"Input/DeleteMode.xml",
          u"Input/InactiveMode.xml", u"Input/Camera.xml", u"Input/AnimalCaller.xml", u"Input/AnimalRepellent.xml",
          u"Input/Bottle.xml", u"Input/BubbleGun.xml", u"Input/Brush.xml", u"Input/Hose.xml", u"Input/MuddyHand.xml",
          u"Input/PoopVac.xml", u"Input/HypnoHand.xml", u"Input/SmokeCanister.xml", u"Input/SoapyBrush.xml",
          u"Input/TreasureFinder.xml"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const data =
            resources.loadTyped<IZKPropertyMap>(ZKUResourceName(file), true, kResourceTypePMap);
        ASSERT_TRUE(data);
        for (ZKPropertyKey const& key : {kIdleCursorToken, kActiveCursorToken})
        {
            ZKStringToken const* const name = data->getCheckedPointer<ZKStringToken>(key);
            if (name == nullptr)
            {
                continue;
            }
            ++named;
            for (unsigned long player = 0; player < 4; ++player)
            {
                ZKUnicodeString const image = cursors->getFilename(*name, player);
                std::string bytes;
                for (char16_t const c : std::u16string_view(image.c_str(), image.length()))
                {
                    bytes += static_cast<char>(c);
                }
                ASSERT_FALSE(bytes.empty()) << name->getStr().c_str() << " of player " << player;
                std::filesystem::path const baked = images / bytes;
                EXPECT_TRUE(std::filesystem::exists(baked)) << baked;
            }
        }
    }
    EXPECT_EQ(named, 29) << "18 idle cursors and 11 active ones";
}
} // namespace
