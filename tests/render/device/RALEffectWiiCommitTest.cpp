#include "render/device/RALEffectWii.h"

#include "core/math/ZKUColor.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALGXMathWii.h"

#include "console/GXState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class RALEffectWiiCommitTest : public ::testing::Test
{
protected:
    void SetUp() override { GXStandInReset(); }

    GXPipelineState const& commit()
    {
        EXPECT_TRUE(mEffect.commitChanges());
        return GXStandInGetState().pipeline;
    }

    RALDeviceWii mDevice{nullptr};
    RALEffectWii mEffect{mDevice};
    // Refers into mEffect, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    RALGraphicsParametersWii& mBlock = mEffect.getGraphicsParameters();
};

TEST_F(RALEffectWiiCommitTest, ResetBlockPassesTheRasterisedColourUnlitAndOpaque)
{
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.numTevStages, 1);
    // Index 3 is the d input of a TEV stage, which is added to the blend of the other three, so a
    // colour there passes through unchanged.
    EXPECT_EQ(gx.tev[0].colorIn[3], GX_CC_RASC);
    EXPECT_EQ(gx.tev[0].alphaIn[3], GX_CA_RASA);
    EXPECT_EQ(gx.tev[0].coord, GX_TEXCOORD_NULL);
    EXPECT_EQ(gx.numTexGens, 0);
    EXPECT_EQ(gx.numIndStages, 0);
    EXPECT_EQ(gx.numChans, 1);
    EXPECT_FALSE(gx.chans[0].enable);
    EXPECT_EQ(gx.cullMode, GX_CULL_BACK);
    EXPECT_TRUE(gx.zEnable);
    EXPECT_TRUE(gx.zUpdate);
    EXPECT_EQ(gx.zFunc, GX_LEQUAL);
    EXPECT_EQ(gx.blendType, GX_BM_NONE);
    EXPECT_TRUE(gx.colorUpdate);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(RALEffectWiiCommitTest, GeneratorsStopAtTheFirstDisabledOne)
{
    mBlock.texGens[0].enable = 1;
    mBlock.texGens[0].matrix[0][3] = 0.25f;
    // Generator 1 stays disabled, so this one is not reached although it is enabled, and the count
    // ends at 1.
    mBlock.texGens[2].enable = 1;
    mBlock.texGens[2].type = GX_TG_MTX2x4;
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.numTexGens, 1);
    EXPECT_EQ(gx.texGens[0].mtx, u32(GX_TEXMTX0));
    EXPECT_EQ(GXStandInGetState().posMtx[GX_TEXMTX0][3], 0.25f);
    EXPECT_FALSE(gx.texGens[0].normalize);
    EXPECT_EQ(gx.texGens[0].postMtx, u32(GX_PTIDENTITY));
}

TEST_F(RALEffectWiiCommitTest, BumpGeneratorsUseTheIdentityAndOverridesTheirSlot)
{
    mBlock.texGens[0] = {};
    mBlock.texGens[0].enable = 1;
    mBlock.texGens[0].type = GX_TG_BUMP0;
    // A value that would show up in GX_TEXMTX0 if the matrix of a bump generator were loaded; the
    // last expectation looks for it there.
    mBlock.texGens[0].matrix[0][3] = 7;
    mBlock.texGens[1].enable = 1;
    mBlock.texGens[1].overrideEnable = 1;
    // A texture matrix takes three rows of matrix memory, so override id 2 selects GX_TEXMTX0 + 2
    // * 3, in place of the matrix of the generator's own slot.
    mBlock.texGens[1].overrideUseTexGenMatrixId = 2;
    mBlock.texGens[1].advancedEnable = 1;
    mBlock.texGens[1].advancedPostMatrixId = GX_PTTEXMTX0;
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.numTexGens, 2);
    EXPECT_EQ(gx.texGens[0].mtx, u32(GX_IDENTITY));
    EXPECT_EQ(gx.texGens[1].mtx, u32(GX_TEXMTX0 + 6));
    EXPECT_TRUE(gx.texGens[1].normalize);
    EXPECT_EQ(gx.texGens[1].postMtx, u32(GX_PTTEXMTX0));
    EXPECT_NE(GXStandInGetState().posMtx[GX_TEXMTX0][3], 7.0f);
}

TEST_F(RALEffectWiiCommitTest, IndirectStagesIssueOneKindOfIndirectCall)
{
    mBlock.numIndirectStages = 2;
    RALGraphicsParametersWii::IndirectStage& both = mBlock.indirectStages[0];
    both.enabled = 1;
    both.tevStage = 0;
    both.advancedEnabled = 1;
    // Advanced and warp are both requested for one stage. Only the advanced form of the call
    // carries an LOD flag, so a set utcLod shows that it won.
    both.warpEnabled = 1;
    both.advancedFormat = GX_ITF_8;
    RALGraphicsParametersWii::IndirectStage& op = mBlock.indirectStages[1];
    op.enabled = 1;
    op.tevStage = 1;
    op.tevOpEnabled = 1;
    op.tevOpOp = GX_MODULATE;
    mBlock.numTevStages = 2;
    // Differs from the GX_CC_ZERO that GX_MODULATE puts in the d input, so the test can tell which
    // of the two settings reached the stage.
    mBlock.tevStages[1].colorIn[3] = GX_CC_ONE;
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.numIndStages, 2);
    EXPECT_TRUE(gx.tev[0].indirect.enabled);
    EXPECT_TRUE(gx.tev[0].indirect.utcLod);
    // A stage fed by an indirect stage with its own operation takes that operation, not the block's.
    EXPECT_EQ(gx.tev[1].colorIn[3], GX_CC_ZERO);
    // The commit records in the block which indirect stage feeds the TEV stage, here stage 1 fed
    // by indirect stage 1.
    EXPECT_EQ(mBlock.tevStages[1].usesIndirectStage, 1u);
    EXPECT_EQ(mBlock.tevStages[1].indirectStage, 1u);
}

TEST_F(RALEffectWiiCommitTest, ChannelZeroTakesTheGlobalAmbientAndTheDevicesLightMask)
{
    mDevice.setGlobalAmbient(ZKUColor(0.5f, 0.5f, 0.5f, 1));
    GXPipelineState const& gx = commit();
    // 0.5 * 255 is 127.5, and the tolerance of 1 accepts it rounded either way.
    EXPECT_NEAR(gx.ambColor[0].r, 128, 1);
    EXPECT_NEAR(gx.ambColor[0].g, 128, 1);
    EXPECT_EQ(gx.ambColor[0].a, 255);
    EXPECT_EQ(gx.ambColor[1].r, 0);
    EXPECT_EQ(gx.matColor[1].r, 255);

    mDevice.lightEnable(0, true);
    mDevice.lightEnable(2, true);
    mBlock.lightMaskChannel = GX_COLOR1A1;
    // A stale mask that the commit must replace with the device's: slots 0 and 2 give 1 + 4 = 5.
    mBlock.channel1.lightMask = 0x80;
    commit();
    EXPECT_EQ(mBlock.channel1.lightMask, 5u);
    EXPECT_EQ(GXStandInGetState().pipeline.chans[1].lightMask, 5u);
    mDevice.lightEnable(2, false);
    // The mask is fetched again at each commit, so switching slot 2 off turns 5 into 1 without
    // touching the block.
    commit();
    EXPECT_EQ(GXStandInGetState().pipeline.chans[1].lightMask, 1u);
}

TEST_F(RALEffectWiiCommitTest, ClearValuesKeepsMatricesAndSwapSelections)
{
    // Matrices and swap selections must survive clearValues(), while the cull mode and the stage
    // count below must fall back to their defaults.
    mBlock.texGens[3].matrix[1][1] = 3;
    mBlock.tevSwaps[2].textureSwap = GX_TEV_SWAP2;
    mBlock.cullMode = GX_CULL_NONE;
    mBlock.numTevStages = 4;
    mBlock.clearValues();
    EXPECT_EQ(mBlock.texGens[3].matrix[1][1], 3);
    EXPECT_EQ(mBlock.tevSwaps[2].textureSwap, u32(GX_TEV_SWAP2));
    EXPECT_EQ(mBlock.cullMode, u32(GX_CULL_BACK));
    EXPECT_EQ(mBlock.numTevStages, 1u);
    // Post matrices are three rows apart, so the one at index 4 has the id GX_PTTEXMTX0 + 4 * 3.
    EXPECT_EQ(mBlock.postMatrices[4].id, u32(GX_PTTEXMTX0 + 12));
}

TEST(RALGXMathWiiTest, ColoursSaturateToBytes)
{
    // 0.5 * 255 = 127.5 is rounded up to 128 here; values outside 0 to 1 are clamped first, so 1.5
    // gives 255 and -1 gives 0.
    GXColor const c = RALGXMathWii::convertZKUColorToGXColor(ZKUColor(1.5f, 0.5f, -1, 1));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
}
} // namespace
