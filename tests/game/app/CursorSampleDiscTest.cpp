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
#include "game/gui/QXUIManager.h"
#include "game/tools/QXInputInitializer.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUICursorManager.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <array>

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
} // namespace
