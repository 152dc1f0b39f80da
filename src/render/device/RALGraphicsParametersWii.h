#pragma once
#include "core/math/ZKUColor.h"

#include "console/GX.h"

#include <map>
#include <string>

// The fixed-function state of the console's graphics pipeline that one effect sets: a plain record
// that effect files fill field by field and that the effect sends to the pipeline, whole, at every
// pass. Enumerated and flag fields are 32-bit and hold the graphics library's values in host order.
struct RALGraphicsParametersWii
{
    struct BlendMode
    {
        u32 type = GX_BM_NONE;
        u32 srcFactor = GX_BL_SRCALPHA;
        u32 dstFactor = GX_BL_INVSRCALPHA;
        u32 logicOp = GX_LO_CLEAR;
    };
    struct ChanControl
    {
        explicit ChanControl(GXChannelID id = GX_COLOR0A0) : channelId(id) {}
        u32 enable = 0;
        u32 ambientSrc = GX_SRC_REG;
        u32 materialSrc = GX_SRC_REG;
        u32 diffuseFn = GX_DF_NONE;
        u32 attnFn = GX_AF_NONE;
        u32 channelId;
        u32 lightMask = 0;
    };
    struct PostMatrix
    {
        f32 mMtx[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        u32 id = GX_PTTEXMTX0;
        u32 mEnable = 0;
    };
    struct TexGen
    {
        u32 enable = 0;
        u32 type = GX_TG_MTX3x4;
        u32 source = GX_TG_TEXCOORD0;
        // Identity until an effect file gives one; resets leave it.
        f32 matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        u32 overrideEnable = 0;
        u32 overrideUseTexGenMatrixId = 0;
        u32 advancedEnable = 0;
        u32 advancedNormalize = 1;
        u32 advancedPostMatrixId = GX_PTIDENTITY;
    };
    struct IndirectMatrix
    {
        f32 mtx[2][3] = {{1, 0, 0}, {0, 1, 0}};
        u32 id = GX_ITM_OFF;
        u32 scale = 1;
        u32 enabled = 0;
    };
    struct IndirectStage
    {
        u32 tevStage = 0;
        u32 tevOpOp = GX_REPLACE;
        u32 tevOpEnabled = 0;
        u32 advancedEnabled = 0;
        u32 advancedFormat = 0;
        u32 advancedBiasSelect = 0;
        u32 advancedAddPrevTev = 0;
        u32 advancedIndMipLOD = 1;
        u32 advancedBumpAlphaCompSel = 0;
        u32 orderCoord = 0;
        u32 orderMap = 0;
        u32 wrapS = 0;
        u32 wrapT = 0;
        u32 scaleS = GX_ITS_1;
        u32 scaleT = GX_ITS_1;
        u32 matrixId = GX_ITM_OFF;
        u32 warpSignedOffsets = 1;
        u32 warpReplace = 0;
        u32 warpEnabled = 0;
        u32 enabled = 0;
        u32 repeatEnabled = 0;
    };
    struct Tev
    {
        struct Operation
        {
            u32 op = GX_TEV_ADD;
            u32 bias = GX_TB_ZERO;
            u32 scale = GX_CS_SCALE_1;
            u32 clamp = 1;
            u32 out = GX_TEVPREV;
        };
        u32 orderCoord = GX_TEXCOORD_NULL;
        u32 orderMap = GX_TEXMAP_NULL;
        u32 orderColorChannel = GX_COLOR_NULL;
        u32 colorIn[4] = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC};
        Operation colorOp;
        u32 alphaIn[4] = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA};
        Operation alphaOp;
        u32 kConstantColor = GX_TEV_KCSEL_8_8;
        u32 kConstantAlpha = GX_TEV_KASEL_8_8;
        // Written by the commit: whether an indirect stage feeds this stage, and which.
        u32 usesIndirectStage = 0;
        u32 indirectStage = 0;
    };
    struct ZMode
    {
        u32 enable = 1;
        u32 writeEnable = 1;
        u32 compareFunction = GX_LEQUAL;
    };
    struct TevSwap
    {
        u32 rasterizedSwap = GX_TEV_SWAP0;
        u32 textureSwap = GX_TEV_SWAP0;
    };
    struct AlphaCompare
    {
        u32 comp0 = GX_ALWAYS;
        u8 ref0 = 255;
        u32 op = GX_AOP_AND;
        u32 comp1 = GX_ALWAYS;
        u8 ref1 = 255;
        u8 zBeforeTexture = 1;
    };
    struct SwapModeTable
    {
        u32 r = GX_CH_RED;
        u32 g = GX_CH_GREEN;
        u32 b = GX_CH_BLUE;
        u32 a = GX_CH_ALPHA;
    };

    static constexpr unsigned int kPostMatrices = 20;
    static constexpr unsigned int kTexGens = 8;
    static constexpr unsigned int kIndirectMatrices = 3;
    static constexpr unsigned int kIndirectStages = 4;
    static constexpr unsigned int kTevStages = 16;
    static constexpr unsigned int kTextures = 8;

    RALGraphicsParametersWii();
    // Back to the reset values; the generators' matrices, normalise flags and post-matrix ids, the
    // stages' swap selections and the named flags stay.
    void clearValues();

    f32 lightShininess;
    f32 specularPower;
    u8 specularEnabled;
    GXColor specularColor;
    GXColor ambientColor;
    GXColor diffuseColor;
    BlendMode blend;
    ChanControl channel0{GX_COLOR0A0};
    ChanControl channel1{GX_COLOR1A1};
    u32 numColorChannels;
    u32 lightMaskChannel;
    PostMatrix postMatrices[kPostMatrices];
    TexGen texGens[kTexGens];
    IndirectMatrix indirectMatrices[kIndirectMatrices];
    u32 numIndirectStages;
    IndirectStage indirectStages[kIndirectStages];
    u32 numTevStages;
    Tev tevStages[kTevStages];
    ZMode zMode;
    ZKUColor konstColors[4];
    TevSwap tevSwaps[kTevStages];
    AlphaCompare alphaCompare;
    std::map<std::string, bool> namedFlags;
    u32 colorWriteEnable;
    u32 cullMode;
    u32 wrapU[kTextures];
    u32 wrapV[kTextures];
    ZKUColor tevColors[3];
    SwapModeTable swapTables[4];
    f32 scrollSpeeds[4];
    u8 billboarding;
};
