/*
 * Checks where debug text lands on the screen and when it may be printed, through a renderer whose
 * device text writes each call into a log. Printing works between begin and end; begin puts the
 * line position back to the top and every printed line moves it down. The last tests drive the
 * text through messages: device loss and reset, and the switch that shows it.
 */
#include "render/ZKRDevText.h"

#include "core/math/ZKUColor.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "render/RecordingDevText.h"
#include "render/StartedRendererTest.h"
#include "render/TwoLinePrinter.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"
#include "render/device/RALDeviceLostOrResetMessage.h"

#include <string>
#include <vector>

namespace
{
class ZKRDevTextTest : public StartedRendererTest
{
protected:
    // The log is constructed before this body runs, so the device text can be given a reference to
    // it.
    ZKRDevTextTest() { start(nullptr, new RecordingDevText(mLog)); }

    ZKRDevText& text() { return *mRenderer->getDevText(); }

    std::vector<std::string> mLog;
};

TEST_F(ZKRDevTextTest, LinesGoDownTheScreenFromTheTopOfEachFrame)
{
    using Log = std::vector<std::string>;
    EXPECT_EQ(mLog, (Log{"init Arial 20"}));
    mLog.clear();
    EXPECT_FALSE(text().printString("before"));
    ASSERT_TRUE(text().begin());
    for (char const* line : {"one", "two", "three"})
    {
        EXPECT_TRUE(text().printString(line));
    }
    text().end();
    // Begins a second frame, which is why "again" is logged at y = 20 and not at 80, below
    // "three".
    text().begin();
    text().addReportLine("again");
    text().addSeparationLine();
    text().end();
    EXPECT_EQ(mLog, (Log{"red 30,20 one", "red 30,40 two", "red 30,60 three", "red 30,20 again",
                         "red 30,40 **************************"}));
    // Two begin and end pairs give four resets, so the device states are reset once at either end
    // of a frame and not for single lines.
    EXPECT_EQ(mpDevice->calls,
              (Log{"resetDeviceStates", "resetDeviceStates", "resetDeviceStates", "resetDeviceStates"}));
}

TEST_F(ZKRDevTextTest, PlacedLinesSitAboveTheirPointOfTheViewportAndLeaveTheNextLineAlone)
{
    mLog.clear();
    EXPECT_FALSE(text().printStringAt("before", 0.5f, 0.5f, 1));
    mpDevice->setViewport(RALViewport{20, 10, 320, 240});
    ASSERT_TRUE(text().begin());
    // The point is x = 20 + 0.5 * 320 = 180 and y = 10 + 0.25 * 240 = 70. The last argument counts
    // lines of 20 upwards from there: 2 gives y = 30, 1 gives y = 50.
    EXPECT_TRUE(text().printStringAt("head", 0.5f, 0.25f, 2));
    EXPECT_TRUE(text().printStringAt("neck", 0.5f, 0.25f, 1));
    EXPECT_TRUE(text().printString("top"));
    text().end();
    EXPECT_EQ(mLog, (std::vector<std::string>{"red 180,30 head", "red 180,50 neck", "red 30,20 top"}));
}

TEST_F(ZKRDevTextTest, LinesBelowTheScreenAreStillHandedOn)
{
    text().begin();
    for (int line = 0; line < 30; ++line)
    {
        EXPECT_TRUE(text().printString("line"));
    }
    text().end();
    // The thirtieth line sits at 20 + 29 * 20 = 600: nothing is clipped or wrapped on the way.
    EXPECT_EQ(mLog.back(), "red 30,600 line");
}

TEST_F(ZKRDevTextTest, ALostOrResetDeviceReachesTheDeviceText)
{
    mLog.clear();
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, false));
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
    EXPECT_EQ(mLog, (std::vector<std::string>{"lost", "reset"}));
}

TEST_F(ZKRDevTextTest, TheRendererHandsItsTextToEveryPrinterWhileItIsShown)
{
    TwoLinePrinter printer(mBus);
    mLog.clear();
    EXPECT_FALSE(mRenderer->renderDevText());
    mBus.dispatchMessage(ZKUBoolMessage(ZKRMsg::DisplayDevText, true));
    EXPECT_TRUE(mRenderer->renderDevText());
    EXPECT_EQ(mLog, (std::vector<std::string>{"red 30,20 HELLO ZOO", "red 30,40 DEBUG SHAPES: 2"}));
    mRenderer->shutdown();
    // The text object outlives the shutdown and begin still succeeds, so a caller has to look at
    // the result of the print itself.
    ASSERT_TRUE(text().begin());
    EXPECT_FALSE(text().printString("after shutdown")) << "the device text is no longer valid";
}
} // namespace
