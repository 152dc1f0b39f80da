/*
 * Feeds controller states to the HOME menu and checks the choice it answers with, the pixels it
 * draws and the counting of sound library initialisations. The fixture resets, creates and opens
 * the menu and points the first controller at its own buffer; calc() puts one state there and runs
 * a single step. A choice takes two steps, one with the buttons up and then a new press, so the
 * tests depend on the order in which states are fed.
 */
#include "homemenu/HBM.h"
#include "homemenu/MIX.h"
#include "homemenu/SEQ.h"
#include "homemenu/SYN.h"

#include "console/GXState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The other fields are zero, so the state carries no read error unless a test sets one.
KPADStatus state(u32 hold, f32 x = 0.0f, f32 y = 0.0f, s8 pointer = 1)
{
    KPADStatus s{};
    s.hold = hold;
    s.pos = {x, y};
    s.dpdValid = pointer;
    return s;
}

class HBMTest : public ::testing::Test
{
protected:
    HBMTest()
    {
        HBMStandInReset();
        HBMDataInfo info{};
        info.adjustX = 1.0f;
        info.adjustY = 1.0f;
        HBMCreate(&info);
        HBMInit();
        // Only the first controller gets a buffer; the others keep the null pointers of their
        // zeroed data.
        controllers.wiiCon[0].kpad = buffer;
    }
    // The menu's state lives outside the fixture, so it is reset again for whatever test runs
    // next.
    ~HBMTest() override { HBMStandInReset(); }

    s32 calc(KPADStatus const& newest)
    {
        // The newest state belongs at index 0.
        buffer[0] = newest;
        return HBMCalc(&controllers);
    }

    KPADStatus buffer[KPAD_MAX_READ_BUFS] = {};
    HBMControllerData controllers{};
};

struct CalcCase
{
    char const* what;
    KPADStatus newest;
    s32 choice;
};

TEST_F(HBMTest, ANewPressChoosesAfterTheButtonsWereReleased)
{
    // Positions run from the centre, with y growing downwards. A needs a valid pointer on a
    // button, while HOME and B close the menu wherever the pointer is, B even without a valid one.
    CalcCase const cases[] = {
        {"A on the close button", state(KPAD_BUTTON_A, -0.55f, 0.0f), HBM_SELECT_HOMEBUTTON},
        {"A on return to the menu", state(KPAD_BUTTON_A, 0.0f, 0.1f), HBM_SELECT_BTN1},
        {"A on reset", state(KPAD_BUTTON_A, 0.6f, -0.1f), HBM_SELECT_BTN2},
        {"A beside the buttons", state(KPAD_BUTTON_A, 0.0f, 0.6f), HBM_SELECT_NULL},
        {"A with the pointer off the screen", state(KPAD_BUTTON_A, 0.0f, 0.0f, 0), HBM_SELECT_NULL},
        {"HOME", state(KPAD_BUTTON_HOME, 0.0f, 0.6f), HBM_SELECT_HOMEBUTTON},
        {"B", state(KPAD_BUTTON_B, 0.0f, 0.0f, 0), HBM_SELECT_HOMEBUTTON},
        {"no button", state(0, 0.0f, 0.0f), HBM_SELECT_NULL},
    };
    for (CalcCase const& c : cases)
    {
        // Opens the menu afresh, so no case inherits buttons held in the one before.
        HBMInit();
        EXPECT_EQ(calc(state(0)), HBM_SELECT_NULL) << c.what;
        EXPECT_EQ(calc(c.newest), c.choice) << c.what;
        EXPECT_EQ(calc(c.newest), HBM_SELECT_NULL) << c.what << ", still held, chooses once";
    }
}

TEST_F(HBMTest, HeldAtOpeningStaleOrMissingStatesChooseNothing)
{
    // HOME still held from the press that opened the menu.
    EXPECT_EQ(calc(state(KPAD_BUTTON_HOME)), HBM_SELECT_NULL);
    EXPECT_EQ(calc(state(0)), HBM_SELECT_NULL);
    KPADStatus failed = state(KPAD_BUTTON_A, 0.0f, 0.0f);
    // The buttons were up in the step before, so the read error alone keeps this press from
    // counting.
    failed.wpadError = 1;
    EXPECT_EQ(calc(failed), HBM_SELECT_NULL);
    controllers.wiiCon[0].kpad = nullptr;
    EXPECT_EQ(HBMCalc(&controllers), HBM_SELECT_NULL);
    HBMDelete();
    // Puts the buffer back, so that the deleted menu and not a missing buffer explains the result.
    controllers.wiiCon[0].kpad = buffer;
    EXPECT_EQ(calc(state(KPAD_BUTTON_A, 0.0f, 0.0f)), HBM_SELECT_NULL) << "no menu, no choice";
    // Four steps with the menu and one after its deletion; steps that choose nothing are counted
    // too.
    EXPECT_EQ(HBMStandInCalcCount(), 5u);
}

TEST_F(HBMTest, DrawsTheDimmedPanelTheButtonsAndThePointer)
{
    GXInit(nullptr, 0);
    GXSetViewport(0, 0, 640, 456, 0, 1);
    GXSetScissor(0, 0, 640, 456);
    // Everything white first, so the panel's dimming shows.
    GXSetCopyClear({255, 255, 255, 255}, 0xFFFFFF);
    std::vector<u8> scratch(640 * 528);
    GXSetTexCopySrc(0, 0, 640, 456);
    GXSetTexCopyDst(640, 456, GX_TF_I8, GX_FALSE);
    // The copied pixels are not used. The copy is made for its last argument, which clears the
    // frame to the white set above.
    GXCopyTex(scratch.data(), GX_TRUE);
    Mtx44 projection;
    // Puts the origin at the centre with one unit to a pixel, on a picture of 640 x 456.
    C_MTXOrtho(projection, 228.0f, -228.0f, -320.0f, 320.0f, 0.0f, 500.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT4, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    EXPECT_EQ(calc(state(0, 0.0f, 0.8f)), HBM_SELECT_NULL);
    HBMDraw();

    GXColor const panel = GXStandInReadPixel(20, 20);
    EXPECT_NEAR(panel.r, 95, 3) << "white dimmed by the panel";
    // The reset button is sampled 0.55 of the half-width right of the centre: 0.55 * 320 = 176.
    GXColor const reset = GXStandInReadPixel(320 + 176, 228);
    EXPECT_EQ(reset.r, 192);
    EXPECT_EQ(reset.g, 64);
    GXColor const menu = GXStandInReadPixel(320, 228);
    EXPECT_EQ(menu.g, 160);
    // 0.8 of the half-height of 228 is 182.4, which gives row 182 below the centre.
    GXColor const pointer = GXStandInReadPixel(320, 228 + 182);
    EXPECT_EQ(pointer.r, 255) << "the pointer, 0.8 of the half-height below the centre";
    EXPECT_EQ(HBMStandInDrawCount(), 1u);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST(HBMSoundLibrariesTest, InitialisationsAreCounted)
{
    // Compared with earlier counts and not with zero, since other tests in the same run may have
    // initialised the libraries.
    u32 const before[] = {MIXStandInInitCount(), SYNStandInInitCount(), SEQStandInInitCount()};
    MIXInit();
    SYNInit();
    SEQInit();
    EXPECT_EQ(MIXStandInInitCount(), before[0] + 1);
    EXPECT_EQ(SYNStandInInitCount(), before[1] + 1);
    EXPECT_EQ(SEQStandInInitCount(), before[2] + 1);
}
} // namespace
