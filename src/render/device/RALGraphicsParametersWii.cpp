/*
 * Puts the state block into its default state, both on construction and when RALEffectWii::init
 * starts reading a file. Interpreters and the file's lighting channels then change single fields,
 * and commitChanges sends the result.
 */
#include "render/device/RALGraphicsParametersWii.h"

#include <algorithm>

namespace
{
constexpr GXColor kWhite{255, 255, 255, 255};
constexpr ZKUColor kWhiteColor{1, 1, 1, 1};
} // namespace

RALGraphicsParametersWii::RALGraphicsParametersWii()
{
    clearValues();
}

void RALGraphicsParametersWii::clearValues()
{
    lightShininess = 1;
    specularPower = 1;
    specularEnabled = 0;
    specularColor = ambientColor = diffuseColor = kWhite;
    blend = BlendMode();
    channel0 = ChanControl(GX_COLOR0A0);
    channel1 = ChanControl(GX_COLOR1A1);
    numColorChannels = 1;
    lightMaskChannel = GX_COLOR0A0;
    for (unsigned int n = 0; n < kPostMatrices; ++n)
    {
        postMatrices[n] = PostMatrix();
        // A matrix takes three rows, so matrix 2 gets GX_PTTEXMTX0 + 6.
        postMatrices[n].id = GX_PTTEXMTX0 + 3 * n;
    }
    for (unsigned int n = 0; n < kTexGens; ++n)
    {
        TexGen& gen = texGens[n];
        // With generator 0 disabled, commitTexGens stops at once and sends a count of 0.
        gen.enable = 0;
        gen.type = GX_TG_MTX3x4;
        // Generator n reads texture coordinate n, relying on consecutive GX_TG_TEXCOORD values.
        gen.source = GX_TG_TEXCOORD0 + n;
        gen.overrideEnable = 0;
        gen.overrideUseTexGenMatrixId = 0;
        gen.advancedEnable = 0;
    }
    std::fill(std::begin(indirectMatrices), std::end(indirectMatrices), IndirectMatrix());
    numIndirectStages = 0;
    std::fill(std::begin(indirectStages), std::end(indirectStages), IndirectStage());
    // The pipeline needs at least one TEV stage, unlike indirect stages, which may be 0.
    numTevStages = 1;
    std::fill(std::begin(tevStages), std::end(tevStages), Tev());
    zMode = ZMode();
    std::fill(std::begin(konstColors), std::end(konstColors), kWhiteColor);
    alphaCompare = AlphaCompare();
    colorWriteEnable = 1;
    cullMode = GX_CULL_BACK;
    std::fill(std::begin(wrapU), std::end(wrapU), u32(GX_REPEAT));
    std::fill(std::begin(wrapV), std::end(wrapV), u32(GX_REPEAT));
    std::fill(std::begin(tevColors), std::end(tevColors), kWhiteColor);
    std::fill(std::begin(swapTables), std::end(swapTables), SwapModeTable());
    std::fill(std::begin(scrollSpeeds), std::end(scrollSpeeds), 0.0f);
    billboarding = 0;
}
