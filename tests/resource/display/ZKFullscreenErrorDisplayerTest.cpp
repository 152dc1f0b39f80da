/*
 * Checks the full-screen error display by comparing the ordered record of calls that reach the
 * device. The fake device notes passes and clears, and the fake developer text writes its strings
 * into the same record, so their order can be checked together. A displayer registers with the
 * disc when built and withdraws when destroyed. displayError draws a whole frame of its own, even
 * in the middle of another, while storeResetBlack and restoreBlack keep and return the renderer's
 * black flag.
 */
#include "resource/display/ZKFullscreenErrorDisplayer.h"

#include "core/file/FakeOpticalDisc.h"
#include "core/math/ZKUColor.h"
#include "render/StartedRendererTest.h"
#include "render/TwoLinePrinter.h"
#include "render/device/IRALDevText.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Two main passes, and clears with their values, in the device's call record; the developer text's
// state resets are left out.
class TwoPassDevice : public FakeRALDevice
{
public:
    void resetDeviceStates() override {}
    int beginMainPasses() override
    {
        calls.push_back("passes");
        // More than one pass, so the record can show that the lines are drawn in each and not just
        // in the first.
        return 2;
    }
    void beginMainPass(int pass) override { calls.push_back("pass " + std::to_string(pass)); }
    void endMainPass() override { calls.push_back("end pass"); }
    void endMainPasses() override { calls.push_back("end passes"); }
    void clearBuffers(bool colour, bool depth, bool stencil, ZKUColor const& value, float z,
                      unsigned long stencilValue) override
    {
        char text[96];
        // "clear 110 black 1.0 0" therefore means colour and depth cleared but not stencil, to
        // black, depth 1.0 and stencil 0.
        std::snprintf(text, sizeof text, "clear %d%d%d %s %.1f %lu", colour, depth, stencil,
                      value == ZKUColor::kBlack ? "black" : "colour", z, stencilValue);
        calls.push_back(text);
    }
};

// Puts each string drawn into the device's call record.
class RecordingDevText : public IRALDevText
{
public:
    explicit RecordingDevText(std::vector<std::string>& calls) : mCalls(calls) {}
    // An assignment, not a comparison: it marks the text valid and returns true.
    bool init(char const*, unsigned int, int) override { return mValid = true; }
    void shutdown() override { mValid = false; }
    // Colour and position are dropped, so the tests check only which strings are drawn and when.
    bool addString(char const* text, ZKUColor const&, int, int) override
    {
        mCalls.push_back(std::string("text ") + text);
        return true;
    }
    bool isValid() const override { return mValid; }
    bool begin() override { return true; }
    bool end() override { return true; }
    bool onDeviceLost() override { return true; }
    bool onDeviceReset() override { return true; }

private:
    // Refers to the device's own record, so the device must live at least as long as this text is
    // used.
    std::vector<std::string>& mCalls;
    bool mValid = false;
};

class RegisteringDisc : public FakeOpticalDisc
{
public:
    void setFullscreenErrorDisplayer(IZKFullscreenErrorDisplayer* displayer) override
    {
        registered = displayer;
    }
    // Does not own the displayer. It must be null again once the displayer is gone, or the disc
    // would be left with a dangling pointer.
    IZKFullscreenErrorDisplayer* registered = nullptr;
};

using Calls = std::vector<std::string>;
// The null at the end marks where the list stops, as displayError is given no count.
char const* const kLines[] = {"The disc could not be read.", "Please read the manual.", nullptr};

class ZKFullscreenErrorDisplayerTest : public StartedRendererTest
{
protected:
    ZKFullscreenErrorDisplayerTest()
    {
        // The device has to exist before the next line, which builds the renderer on it.
        mpDevice = new TwoPassDevice();
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
    }

    void startRenderer()
    {
        start(nullptr, new RecordingDevText(mpDevice->calls));
        mDisplayer.emplace(&mDisc);
    }

    RegisteringDisc mDisc;
    // Empty until startRenderer, which lets the first test use a displayer of its own while no
    // renderer runs. Declared after the disc, so it is destroyed first and can still withdraw from
    // it.
    std::optional<ZKFullscreenErrorDisplayer> mDisplayer;
};

TEST_F(ZKFullscreenErrorDisplayerTest, RegistersWithTheDiscForItsLifeAndDrawsNothingWithoutARenderer)
{
    {
        ZKFullscreenErrorDisplayer displayer(&mDisc);
        EXPECT_EQ(mDisc.registered, &displayer);
        // Without this the test would prove little: the calls below have to cope with there being
        // no global renderer.
        ASSERT_EQ(gR, nullptr);
        displayer.storeResetBlack();
        displayer.displayError(kLines);
        displayer.restoreBlack();
        EXPECT_TRUE(mpDevice->calls.empty());
    }
    EXPECT_EQ(mDisc.registered, nullptr);
}

TEST_F(ZKFullscreenErrorDisplayerTest, KeepsTheBlackFlagOnceAndPutsItBackOnce)
{
    startRenderer();
    mRenderer->setBlack(true);
    mDisplayer->restoreBlack();
    EXPECT_TRUE(mRenderer->getBlack()) << "nothing kept, nothing restored";

    mDisplayer->storeResetBlack();
    EXPECT_FALSE(mRenderer->getBlack());
    // The flag is already false here. Keeping it again would overwrite the stored true, and the
    // restore would then bring back the wrong value.
    mDisplayer->storeResetBlack();
    mDisplayer->restoreBlack();
    EXPECT_TRUE(mRenderer->getBlack()) << "the second store kept nothing";

    // The stored true was used up by the restore above, so a further restore must leave this false
    // alone.
    mRenderer->setBlack(false);
    mDisplayer->restoreBlack();
    EXPECT_FALSE(mRenderer->getBlack());
}

TEST_F(ZKFullscreenErrorDisplayerTest, AnErrorInsideAFrameGetsAFrameOfItsOwnWithTheLinesInEveryMainPass)
{
    startRenderer();
    TwoLinePrinter const other(mBus);
    // Opens the frame that the error has to interrupt; the record is then emptied so that it
    // starts with displayError.
    ASSERT_TRUE(mRenderer->beginFrame());
    mpDevice->calls.clear();

    mDisplayer->displayError(kLines);
    // The first endScene closes the interrupted frame without a flip, so its half-drawn picture is
    // not shown. The calls from the first ping to the flip are the error's own frame, and the last
    // two open a frame again for the interrupted caller. In each pass the other printer's lines
    // come before the error's.
    Calls const expected = {"endScene",
                            "ping",
                            "beginScene",
                            "clear 110 black 1.0 0",
                            "passes",
                            "pass 0",
                            "text HELLO ZOO",
                            "text DEBUG SHAPES: 2",
                            "text The disc could not be read.",
                            "text Please read the manual.",
                            "end pass",
                            "pass 1",
                            "text HELLO ZOO",
                            "text DEBUG SHAPES: 2",
                            "text The disc could not be read.",
                            "text Please read the manual.",
                            "end pass",
                            "end passes",
                            "endScene",
                            "flip",
                            "ping",
                            "beginScene"};
    EXPECT_EQ(mpDevice->calls, expected);
    EXPECT_TRUE(mRenderer->isInsideFrame()) << "the interrupted frame goes on";
    mRenderer->endFrame(true);

    // Outside a display the lines are gone and the developer text is off again.
    mpDevice->calls.clear();
    EXPECT_FALSE(mRenderer->renderDevText());
    // Switched on by hand to show that the error lines are really gone and not merely hidden: only
    // the other printer's two strings remain.
    mRenderer->setDisplayDevText(true);
    ASSERT_TRUE(mRenderer->beginFrame());
    EXPECT_TRUE(mRenderer->renderDevText());
    mRenderer->endFrame(true);
    EXPECT_EQ(mpDevice->calls,
              (Calls{"ping", "beginScene", "text HELLO ZOO", "text DEBUG SHAPES: 2", "endScene", "flip"}));
}

TEST_F(ZKFullscreenErrorDisplayerTest, TheEndOfADisplayDrawsABlackFrameWithoutLines)
{
    startRenderer();
    // A null list still clears the screen and runs both passes, which removes the earlier message
    // from view.
    mDisplayer->displayError(nullptr);
    EXPECT_EQ(mpDevice->calls, (Calls{"ping", "beginScene", "clear 110 black 1.0 0", "passes", "pass 0",
                                      "end pass", "pass 1", "end pass", "end passes", "endScene", "flip"}));
    // No frame was open before the call, so none is opened after it and the record ends with the
    // flip.
    EXPECT_FALSE(mRenderer->isInsideFrame());
}
} // namespace
