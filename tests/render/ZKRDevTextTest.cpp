#include "render/ZKRDevText.h"

#include "core/math/ZKUColor.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "render/StartedRendererTest.h"
#include "render/TwoLinePrinter.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"
#include "render/device/IRALDevText.h"
#include "render/device/RALDeviceLostOrResetMessage.h"

#include <string>
#include <vector>

namespace
{
// Writes every call of the device text into a log that outlives it.
class RecordingDevText : public IRALDevText
{
public:
    explicit RecordingDevText(std::vector<std::string>& log) : mLog(log) {}

    bool init(char const* name, unsigned int size, int) override
    {
        mLog.push_back("init " + std::string(name) + " " + std::to_string(size));
        mValid = true;
        return true;
    }
    void shutdown() override { mValid = false; }
    bool addString(char const* text, ZKUColor const& colour, int x, int y) override
    {
        mLog.push_back(std::string(colour == ZKUColor::kRed ? "red " : "") + std::to_string(x) + "," +
                       std::to_string(y) + " " + text);
        return true;
    }
    bool isValid() const override { return mValid; }
    bool begin() override { return true; }
    bool end() override { return true; }
    bool onDeviceLost() override
    {
        mLog.push_back("lost");
        return true;
    }
    bool onDeviceReset() override
    {
        mLog.push_back("reset");
        return true;
    }

private:
    std::vector<std::string>& mLog;
    bool mValid = false;
};

class ZKRDevTextTest : public StartedRendererTest
{
protected:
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
    text().begin();
    text().addReportLine("again");
    text().addSeparationLine();
    text().end();
    EXPECT_EQ(mLog, (Log{"red 30,20 one", "red 30,40 two", "red 30,60 three", "red 30,20 again",
                         "red 30,40 **************************"}));
    EXPECT_EQ(mpDevice->calls,
              (Log{"resetDeviceStates", "resetDeviceStates", "resetDeviceStates", "resetDeviceStates"}));
}

TEST_F(ZKRDevTextTest, LinesBelowTheScreenAreStillHandedOn)
{
    text().begin();
    for (int line = 0; line < 30; ++line)
    {
        EXPECT_TRUE(text().printString("line"));
    }
    text().end();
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
    ASSERT_TRUE(text().begin());
    EXPECT_FALSE(text().printString("after shutdown")) << "the device text is no longer valid";
}
} // namespace
