// Sending an effect's state block to the graphics pipeline.
#include "core/math/ZKUColor.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/RALGXMathWii.h"

#include <algorithm>

namespace
{
using Params = RALGraphicsParametersWii;

// Maps bytes onto 0 to 1. convertZKUColorToGXColor takes a byte back to itself: 128 becomes
// 0.50196, times 256 is 128.5, which truncates to 128.
ZKUColor toColour(GXColor c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void commitChanControl(Params::ChanControl const& chan)
{
    GXSetChanCtrl(static_cast<GXChannelID>(chan.channelId), chan.enable != 0,
                  static_cast<GXColorSrc>(chan.ambientSrc), static_cast<GXColorSrc>(chan.materialSrc),
                  chan.lightMask, static_cast<GXDiffuseFn>(chan.diffuseFn),
                  static_cast<GXAttnFn>(chan.attnFn));
}

// GXSetTevColorOp and GXSetTevAlphaOp share a signature, so the caller passes the one to use and
// both halves of a stage go through here.
void setTevOperation(void (*set)(GXTevStageID, GXTevOp, GXTevBias, GXTevScale, BOOL, GXTevRegID),
                     GXTevStageID s, Params::Tev::Operation const& op)
{
    set(s, static_cast<GXTevOp>(op.op), static_cast<GXTevBias>(op.bias), static_cast<GXTevScale>(op.scale),
        op.clamp != 0, static_cast<GXTevRegID>(op.out));
}
} // namespace

bool RALEffectWii::commitChanges()
{
    // The interpreters write into mParameters, so they have to run before any of it is sent; p
    // refers to the same block and sees their values.
    applyMaterialParams();
    Params const& p = mParameters;
    GXSetCullMode(static_cast<GXCullMode>(p.cullMode));
    GXSetNumChans(static_cast<u8>(p.numColorChannels));
    commitChannels();
    commitTexGens();
    commitIndirectMats();
    // Has to precede commitTevStages, which reads the usesIndirectStage and indirectStage marks
    // that this call leaves on the TEV stages.
    commitIndStages();
    commitTevStages();
    GXSetBlendMode(static_cast<GXBlendMode>(p.blend.type), static_cast<GXBlendFactor>(p.blend.srcFactor),
                   static_cast<GXBlendFactor>(p.blend.dstFactor), static_cast<GXLogicOp>(p.blend.logicOp));
    Params::AlphaCompare const& alpha = p.alphaCompare;
    // When set, depth is tested and written before texturing, so a pixel that the alpha compare
    // then rejects has already written its depth.
    GXSetZCompLoc(alpha.zBeforeTexture);
    GXSetAlphaCompare(static_cast<GXCompare>(alpha.comp0), alpha.ref0, static_cast<GXAlphaOp>(alpha.op),
                      static_cast<GXCompare>(alpha.comp1), alpha.ref1);
    GXSetZMode(p.zMode.enable != 0, static_cast<GXCompare>(p.zMode.compareFunction),
               p.zMode.writeEnable != 0);
    GXSetColorUpdate(p.colorWriteEnable != 0);
    commitWrapModes();
    commitColorRegisters();
    commitSwapTable();
    return true;
}

// Channel 0 gets the product of the device's global ambient and the effect's own, both as 0 to 1
// values. A global 0.5 with an own 255 gives 128; with an own 128 it gives 64.
void RALEffectWii::commitChannels()
{
    ZKUColor globalAmbient(1, 1, 1, 1);
    mDevice.getGlobalAmbient(globalAmbient);
    // The detour through GXColor limits the global ambient to 0 to 1, so a value above 1 can't
    // brighten the effect's own ambient.
    ZKUColor const global = toColour(RALGXMathWii::convertZKUColorToGXColor(globalAmbient));
    ZKUColor const own = toColour(mParameters.ambientColor);
    GXColor const ambient = RALGXMathWii::convertZKUColorToGXColor(
        ZKUColor(global.r * own.r, global.g * own.g, global.b * own.b, global.a * own.a));

    GXLightID deviceMask;
    mDevice.getLightMask(deviceMask);
    // The device's mask replaces the stored one, for instance that read from the effect file, on
    // the channel named by lightMaskChannel. The other channel keeps its own mask, and a value
    // that names neither leaves both alone.
    if (mParameters.lightMaskChannel == GX_COLOR0A0)
    {
        mParameters.channel0.lightMask = deviceMask;
    }
    else if (mParameters.lightMaskChannel == GX_COLOR1A1)
    {
        mParameters.channel1.lightMask = deviceMask;
    }
    commitChanControl(mParameters.channel0);
    GXSetChanAmbColor(GX_COLOR0A0, ambient);
    GXSetChanMatColor(GX_COLOR0A0, mParameters.diffuseColor);
    commitChanControl(mParameters.channel1);
    // Channel 1 takes its control from the effect but not its colours: ambient is fixed at black
    // and material at white.
    GXSetChanAmbColor(GX_COLOR1A1, {0, 0, 0, 0});
    GXSetChanMatColor(GX_COLOR1A1, {255, 255, 255, 255});
}

// Each enabled matrix is loaded into the slot held in its id, which clearValues spaces three rows
// apart. A disabled one leaves its slot as it was.
void RALEffectWii::commitPostGenMats()
{
    for (Params::PostMatrix const& post : mParameters.postMatrices)
    {
        if (post.mEnable != 0)
        {
            GXLoadTexMtxImm(post.mMtx, post.id, GX_MTX3x4);
        }
    }
}

void RALEffectWii::commitTexGens()
{
    commitPostGenMats();
    u8 count = 0;
    // Generators are used up to the first disabled one: with 0, 1 and 3 enabled and 2 disabled,
    // count ends at 2 and generator 3 is not sent.
    for (; count < Params::kTexGens && mParameters.texGens[count].enable != 0; ++count)
    {
        Params::TexGen const& gen = mParameters.texGens[count];
        u32 slot = GX_IDENTITY;
        if (gen.overrideEnable != 0)
        {
            // An override borrows the slot belonging to another generator and loads nothing
            // itself. A texture matrix takes three rows, so id 2 means GX_TEXMTX0 + 6.
            slot = GX_TEXMTX0 + 3 * gen.overrideUseTexGenMatrixId;
        }
        else if (gen.type == GX_TG_MTX3x4 || gen.type == GX_TG_MTX2x4)
        {
            // Generator n owns the slot at GX_TEXMTX0 + 3n. Types other than the two matrix types
            // load nothing and keep GX_IDENTITY.
            slot = GX_TEXMTX0 + 3u * count;
            GXLoadTexMtxImm(gen.matrix, slot, gen.type == GX_TG_MTX3x4 ? GX_MTX3x4 : GX_MTX2x4);
        }
        // Without the advanced flag the normalize and post matrix fields are ignored, and the
        // coordinate passes through the identity post matrix.
        bool const advanced = gen.advancedEnable != 0;
        GXSetTexCoordGen2(static_cast<GXTexCoordID>(count), static_cast<GXTexGenType>(gen.type),
                          static_cast<GXTexGenSrc>(gen.source), slot, advanced && gen.advancedNormalize != 0,
                          advanced ? gen.advancedPostMatrixId : u32(GX_PTIDENTITY));
    }
    GXSetNumTexGens(count);
}

void RALEffectWii::commitIndirectMats()
{
    for (Params::IndirectMatrix const& matrix : mParameters.indirectMatrices)
    {
        if (matrix.enabled != 0)
        {
            // Only the low byte of scale counts, read as a signed exponent: 0xFF is sent as -1.
            GXSetIndTexMtx(static_cast<GXIndTexMtxID>(matrix.id), matrix.mtx,
                           static_cast<s8>(matrix.scale & 0xFF));
        }
    }
}

void RALEffectWii::commitIndStages()
{
    // The marks are worked out afresh at every commit. One left from an earlier commit would make
    // commitTevStages treat a direct stage as indirect.
    for (Params::Tev& tev : mParameters.tevStages)
    {
        tev.usesIndirectStage = 0;
        tev.indirectStage = 0;
    }
    u32 const stages = std::min(mParameters.numIndirectStages, Params::kIndirectStages);
    GXSetNumIndStages(static_cast<u8>(stages));
    for (u32 i = 0; i < stages; ++i)
    {
        Params::IndirectStage const& ind = mParameters.indirectStages[i];
        // The tevStage check keeps the writes below inside tevStages. A skipped stage still counts
        // in the number sent above, because later stages keep their own index as stage id.
        if (ind.enabled == 0 || ind.tevStage >= Params::kTevStages)
        {
            continue;
        }
        // If two indirect stages name the same TEV stage, the later index replaces the earlier one
        // here.
        mParameters.tevStages[ind.tevStage].usesIndirectStage = 1;
        mParameters.tevStages[ind.tevStage].indirectStage = i;
        auto const stage = static_cast<GXIndTexStageID>(i);
        auto const tevStage = static_cast<GXTevStageID>(ind.tevStage);
        GXSetIndTexOrder(stage, static_cast<GXTexCoordID>(ind.orderCoord),
                         static_cast<GXTexMapID>(ind.orderMap));
        GXSetIndTexCoordScale(stage, static_cast<GXIndTexScale>(ind.scaleS),
                              static_cast<GXIndTexScale>(ind.scaleT));
        // The three modes exclude each other: advanced goes before warp, and warp before repeat,
        // even when several flags are set.
        if (ind.advancedEnabled != 0)
        {
            GXSetTevIndirect(tevStage, stage, static_cast<GXIndTexFormat>(ind.advancedFormat),
                             static_cast<GXIndTexBiasSel>(ind.advancedBiasSelect),
                             static_cast<GXIndTexMtxID>(ind.matrixId), static_cast<GXIndTexWrap>(ind.wrapS),
                             static_cast<GXIndTexWrap>(ind.wrapT), ind.advancedAddPrevTev != 0,
                             ind.advancedIndMipLOD != 0,
                             static_cast<GXIndTexAlphaSel>(ind.advancedBumpAlphaCompSel));
        }
        else if (ind.warpEnabled != 0)
        {
            GXSetTevIndWarp(tevStage, stage, ind.warpSignedOffsets != 0, ind.warpReplace != 0,
                            static_cast<GXIndTexMtxID>(ind.matrixId));
        }
        else if (ind.repeatEnabled != 0)
        {
            GXSetTevIndRepeat(tevStage);
        }
    }
}

// Sends the first numTevStages stages, limited to kTevStages so that a larger number can't index
// past the arrays. It relies on the marks from commitIndStages of the same commit.
void RALEffectWii::commitTevStages()
{
    u32 const stages = std::min(mParameters.numTevStages, Params::kTevStages);
    GXSetNumTevStages(static_cast<u8>(stages));
    for (u32 s = 0; s < stages; ++s)
    {
        Params::Tev const& tev = mParameters.tevStages[s];
        auto const stage = static_cast<GXTevStageID>(s);
        GXSetTevSwapMode(stage, static_cast<GXTevSwapSel>(mParameters.tevSwaps[s].rasterizedSwap),
                         static_cast<GXTevSwapSel>(mParameters.tevSwaps[s].textureSwap));
        GXSetTevKColorSel(stage, static_cast<GXTevKColorSel>(tev.kConstantColor));
        GXSetTevKAlphaSel(stage, static_cast<GXTevKAlphaSel>(tev.kConstantAlpha));
        GXSetTevOrder(stage, static_cast<GXTexCoordID>(tev.orderCoord), tev.orderMap,
                      static_cast<GXChannelID>(tev.orderColorChannel));
        if (tev.usesIndirectStage != 0)
        {
            Params::IndirectStage const& ind = mParameters.indirectStages[tev.indirectStage];
            if (ind.tevOpEnabled != 0)
            {
                // GXSetTevOp sets the stage's colour and alpha inputs and operations from a
                // preset, so the explicit ones below are skipped; sending them would overwrite the
                // preset.
                GXSetTevOp(stage, static_cast<GXTevMode>(ind.tevOpOp));
                continue;
            }
        }
        else
        {
            // Indirect settings persist in the pipeline, so a stage without an indirect one has to
            // be switched back to direct, or it would keep those of an earlier draw.
            GXSetTevDirect(stage);
        }
        GXSetTevColorIn(
            stage, static_cast<GXTevColorArg>(tev.colorIn[0]), static_cast<GXTevColorArg>(tev.colorIn[1]),
            static_cast<GXTevColorArg>(tev.colorIn[2]), static_cast<GXTevColorArg>(tev.colorIn[3]));
        setTevOperation(GXSetTevColorOp, stage, tev.colorOp);
        GXSetTevAlphaIn(
            stage, static_cast<GXTevAlphaArg>(tev.alphaIn[0]), static_cast<GXTevAlphaArg>(tev.alphaIn[1]),
            static_cast<GXTevAlphaArg>(tev.alphaIn[2]), static_cast<GXTevAlphaArg>(tev.alphaIn[3]));
        setTevOperation(GXSetTevAlphaOp, stage, tev.alphaOp);
    }
}

void RALEffectWii::commitWrapModes()
{
    // Stops at the shorter of the texture list and the wrap arrays, which hold kTextures entries.
    for (std::size_t i = 0; i < mTextureInfos.size() && i < Params::kTextures; ++i)
    {
        mTextureInfos[i].setWrapMode(static_cast<GXTexWrapMode>(mParameters.wrapU[i]),
                                     static_cast<GXTexWrapMode>(mParameters.wrapV[i]));
    }
}

void RALEffectWii::commitColorRegisters()
{
    // Fills GX_TEVREG0 to GX_TEVREG2; GX_TEVPREV is not written. The conversion saturates, so
    // components below 0 or above 1 arrive as 0 or 255.
    for (u32 i = 0; i < 3; ++i)
    {
        GXSetTevColor(static_cast<GXTevRegID>(GX_TEVREG0 + i),
                      RALGXMathWii::convertZKUColorToGXColor(mParameters.tevColors[i]));
    }
    for (u32 i = 0; i < 4; ++i)
    {
        GXSetTevKColor(static_cast<GXTevKColorID>(GX_KCOLOR0 + i),
                       RALGXMathWii::convertZKUColorToGXColor(mParameters.konstColors[i]));
    }
}

void RALEffectWii::commitSwapTable()
{
    // These are the four tables that the rasterizedSwap and textureSwap selectors in
    // commitTevStages choose from; each entry names the source channel for one output channel.
    for (u32 i = 0; i < 4; ++i)
    {
        Params::SwapModeTable const& table = mParameters.swapTables[i];
        GXSetTevSwapModeTable(static_cast<GXTevSwapSel>(i), static_cast<GXTevColorChan>(table.r),
                              static_cast<GXTevColorChan>(table.g), static_cast<GXTevColorChan>(table.b),
                              static_cast<GXTevColorChan>(table.a));
    }
}
