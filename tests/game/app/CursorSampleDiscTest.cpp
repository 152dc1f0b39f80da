// The players' cursors on the program's services over the baked sample disc: once shown, player
// 0's cursor follows a moving pointer through the GUI input handler, the UI manager and the cursor
// layout's movie without taking memory, frame after frame.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/platform/IIALInputState.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXUIManager.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/HostAllocations.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUICursorManager.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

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
