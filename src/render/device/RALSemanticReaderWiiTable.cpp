// The semantic table: every raw semantic with the pipeline state block's field it writes.
#include "render/device/RALSemanticReaderWii.h"

#include "core/string/ZKString.h"

#include <cstdio>

namespace
{
using Params = RALGraphicsParametersWii;

// Fields of an indirect stage, as "GXINDSTAGE[n]." and the name.
struct IndStageField
{
    // The part after the stage index. It must be upper case, because findDeclared upper-cases the
    // file's text before it searches.
    char const* name;
    // A pointer to member names the field without a stage; registerIndStage joins it to
    // indirectStages[n]. It can only name u32 fields, which is why the width there is a fixed 4.
    u32 Params::IndirectStage::*field;
};

// 21 rows, each registered once for every indirect stage. The order of the rows has no effect: the
// table is sorted by name afterwards, and parameters are laid out by the field's offset in the
// block.
IndStageField const kIndStageFields[] = {
    {"TEVSTAGE", &Params::IndirectStage::tevStage},
    {"ENABLED", &Params::IndirectStage::enabled},
    {"REPEAT.ENABLED", &Params::IndirectStage::repeatEnabled},
    {"ADVANCED.ENABLED", &Params::IndirectStage::advancedEnabled},
    {"ADVANCED.FORMAT", &Params::IndirectStage::advancedFormat},
    {"ADVANCED.BIASSELECT", &Params::IndirectStage::advancedBiasSelect},
    {"ADVANCED.BUMPALPHACOMPSEL", &Params::IndirectStage::advancedBumpAlphaCompSel},
    {"ADVANCED.ADDPREVTEV", &Params::IndirectStage::advancedAddPrevTev},
    {"ADVANCED.INDMIPLOD", &Params::IndirectStage::advancedIndMipLOD},
    {"ORDER.COORD", &Params::IndirectStage::orderCoord},
    {"ORDER.MAP", &Params::IndirectStage::orderMap},
    {"TEVOP.ENABLED", &Params::IndirectStage::tevOpEnabled},
    {"TEVOP.OP", &Params::IndirectStage::tevOpOp},
    {"WRAP.S", &Params::IndirectStage::wrapS},
    {"WRAP.T", &Params::IndirectStage::wrapT},
    {"SCALE.S", &Params::IndirectStage::scaleS},
    {"SCALE.T", &Params::IndirectStage::scaleT},
    {"MATRIXID", &Params::IndirectStage::matrixId},
    {"WARP.SIGNEDOFFSETS", &Params::IndirectStage::warpSignedOffsets},
    {"WARP.REPLACE", &Params::IndirectStage::warpReplace},
    {"WARP.ENABLED", &Params::IndirectStage::warpEnabled},
};

// Fields of a TEV stage, as "GXTEVSTAGE[n]." and the name; the swap selections live beside the
// stages.
struct TevStageField
{
    char const* name;
    // A function rather than a pointer to member, because the rows reach into two arrays, tevSwaps
    // and tevStages. It must return a reference into the block passed in, since registerTevStage
    // keeps the address of the result.
    u32& (*field)(Params&, unsigned int);
};

// 25 rows for each TEV stage. The inputs A to D are elements 0 to 3 of colorIn and alphaIn, so
// COLORIN.C of stage 2 is tevStages[2].colorIn[2]. The lambdas capture nothing, which lets them
// convert to plain function pointers.
TevStageField const kTevStageFields[] = {
    {"RASTERIZEDCOLORSWAP", [](Params& p, unsigned int n) -> u32& { return p.tevSwaps[n].rasterizedSwap; }},
    {"TEXTURECOLORSWAP", [](Params& p, unsigned int n) -> u32& { return p.tevSwaps[n].textureSwap; }},
    {"KCONSTANTCOLOR", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].kConstantColor; }},
    {"KCONSTANTALPHA", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].kConstantAlpha; }},
    {"ORDER.COORD", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].orderCoord; }},
    {"ORDER.MAP", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].orderMap; }},
    {"ORDER.COLORCHANNEL",
     [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].orderColorChannel; }},
    {"COLORIN.A", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorIn[0]; }},
    {"COLORIN.B", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorIn[1]; }},
    {"COLORIN.C", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorIn[2]; }},
    {"COLORIN.D", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorIn[3]; }},
    {"COLOROP.OP", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorOp.op; }},
    {"COLOROP.BIAS", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorOp.bias; }},
    {"COLOROP.SCALE", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorOp.scale; }},
    {"COLOROP.CLAMP", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorOp.clamp; }},
    {"COLOROP.OUT", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].colorOp.out; }},
    {"ALPHAIN.A", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaIn[0]; }},
    {"ALPHAIN.B", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaIn[1]; }},
    {"ALPHAIN.C", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaIn[2]; }},
    {"ALPHAIN.D", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaIn[3]; }},
    {"ALPHAOP.OP", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaOp.op; }},
    {"ALPHAOP.BIAS", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaOp.bias; }},
    {"ALPHAOP.SCALE", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaOp.scale; }},
    {"ALPHAOP.CLAMP", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaOp.clamp; }},
    {"ALPHAOP.OUT", [](Params& p, unsigned int n) -> u32& { return p.tevStages[n].alphaOp.out; }},
};

// "STEM[n].FIELD", as the stage families are named.
ZKString stageName(char const* stem, unsigned int n, char const* field)
{
    // The longest name built from the rows above, GXINDSTAGE[0].ADVANCED.BUMPALPHACOMPSEL, takes
    // 39 characters and the terminator. A name of more than 63 would be cut short by snprintf and
    // then never match the text of a file.
    char name[64];
    std::snprintf(name, sizeof name, "%s[%u].%s", stem, n, field);
    return ZKString(name);
}
} // namespace

// Binding by reference keeps an array field's full type, so sizeof covers the whole array and not
// a pointer. The final false marks a value that is copied as it stands and may be merged with its
// neighbours.
template <class Field> void RALSemanticReaderWii::add(char const* name, Field& field)
{
    registerSemanticToken(ZKString(name), &field, sizeof(Field), false);
}

// Colour fields of four bytes take an integer whose bytes are r, g, b, a from the most significant.
template <> void RALSemanticReaderWii::add<GXColor>(char const* name, GXColor& field)
{
    // With this order an integer 0xFF8000FF means r 255, g 128, b 0, a 255. The true flag keeps
    // the field out of merged copies in handleGenericInterpreters. The specialisation has to stand
    // before initSemanticMap, whose calls would otherwise instantiate the general form for this
    // type first.
    registerSemanticToken(ZKString(name), &field, sizeof(GXColor), true);
}

// Makes the raw semantics of one stage, from GXINDSTAGE[n].TEVSTAGE to GXINDSTAGE[n].WARP.ENABLED.
// The index is not checked, so the caller keeps n below kIndirectStages.
void RALSemanticReaderWii::registerIndStage(RALGraphicsParametersWii& block, unsigned int n)
{
    for (IndStageField const& f : kIndStageFields)
    {
        // The index and f.field bind tighter than the pointer-to-member operator, so this picks
        // the row's field in stage n; the outer parentheses make the address that of the field.
        registerSemanticToken(stageName("GXINDSTAGE", n, f.name), &(block.indirectStages[n].*f.field), 4,
                              false);
    }
}

// Works like registerIndStage, but lets each row find its own field. Here too n is not checked and
// must stay below kTevStages.
void RALSemanticReaderWii::registerTevStage(RALGraphicsParametersWii& block, unsigned int n)
{
    for (TevStageField const& f : kTevStageFields)
    {
        // The row's function returns a reference, so the address taken is that of the field in the
        // block and not of a copy.
        registerSemanticToken(stageName("GXTEVSTAGE", n, f.name), &f.field(block, n), 4, false);
    }
}

// Runs once, from the constructor, after the named semantics are registered. The block must be the
// one the reader holds as mBlock, because registerSemanticToken measures each field's offset from
// there. A name must not be registered twice: a lookup returns a single entry, and nothing here
// detects a second one.
void RALSemanticReaderWii::initSemanticMap(RALGraphicsParametersWii& b)
{
    // The loop bounds come from the state block, so a change in its number of stages changes the
    // number of entries; kNumSemantics, the reserved capacity, would then need to follow.
    for (unsigned int n = 0; n < Params::kIndirectStages; ++n)
    {
        registerIndStage(b, n);
    }
    for (unsigned int n = 0; n < Params::kTevStages; ++n)
    {
        registerTevStage(b, n);
    }
    // From here on each index is written out twice, in the name and in the field, and the two must
    // agree. An index that is not listed, such as GXINDMTX[3], is an unknown semantic, and the
    // parameter is dropped unless it is marked as the effect's own.
    add("GXINDMTX[0].ENABLED", b.indirectMatrices[0].enabled);
    add("GXINDMTX[0].ID", b.indirectMatrices[0].id);
    add("GXINDMTX[0].SCALE", b.indirectMatrices[0].scale);
    add("GXINDMTX[0].MTX", b.indirectMatrices[0].mtx);
    add("GXINDMTX[1].ENABLED", b.indirectMatrices[1].enabled);
    add("GXINDMTX[1].ID", b.indirectMatrices[1].id);
    add("GXINDMTX[1].SCALE", b.indirectMatrices[1].scale);
    add("GXINDMTX[1].MTX", b.indirectMatrices[1].mtx);
    add("GXINDMTX[2].ENABLED", b.indirectMatrices[2].enabled);
    add("GXINDMTX[2].ID", b.indirectMatrices[2].id);
    add("GXINDMTX[2].SCALE", b.indirectMatrices[2].scale);
    add("GXINDMTX[2].MTX", b.indirectMatrices[2].mtx);
    // The stage counts are ordinary fields that a file sets itself; registering or enabling stages
    // does not derive them.
    add("GXSETNUMINDSTAGES", b.numIndirectStages);
    add("GXNUMTEVSTAGES", b.numTevStages);
    // This name and the next write the same field. If a file declares both, they tie in the sort
    // and keep their file order, and since their targets are equal and not adjacent they are not
    // merged. MATERIALDIFFUSE is bound to the field as well, through a named interpreter.
    add("GXCHANMATCOLOR0A0", b.diffuseColor);
    add("GXDIFFUSECOLOR", b.diffuseColor);
    add("GXAMBIENTCOLOR", b.ambientColor);
    add("GXSPECULARCOLOR", b.specularColor);
    add("GXSPECULARPOWER", b.specularPower);
    add("GXSPECULARENABLED", b.specularEnabled);
    add("GXINITLIGHTSHININESS", b.lightShininess);
    // Raw access to the blend fields. ALPHABLENDENABLE, SRCBLEND and DESTBLEND are separate named
    // entries, whose interpreters enter the apply list after these copies.
    add("GXBLENDMODE", b.blend.type);
    add("GXBLENDSRCFACTOR", b.blend.srcFactor);
    add("GXBLENDDSTFACTOR", b.blend.dstFactor);
    add("GXLOGICOP", b.blend.logicOp);
    // The file's word and the field's differ in one place: DIFFUSESRC sets materialSrc, for both
    // channels.
    add("GXCHANCTRLCOLOR0A0.ENABLE", b.channel0.enable);
    add("GXCHANCTRLCOLOR0A0.AMBIENTSRC", b.channel0.ambientSrc);
    add("GXCHANCTRLCOLOR0A0.DIFFUSESRC", b.channel0.materialSrc);
    add("GXCHANCTRLCOLOR0A0.CHANNELID", b.channel0.channelId);
    add("GXCHANCTRLCOLOR0A0.ATTNFN", b.channel0.attnFn);
    add("GXCHANCTRLCOLOR0A0.DIFFUSEFN", b.channel0.diffuseFn);
    add("GXCHANCTRLCOLOR0A0.LIGHTMASK", b.channel0.lightMask);
    // The same seven names as for the first channel, so a field added to one channel should be
    // added to the other as well.
    add("GXCHANCTRLCOLOR1A1.ENABLE", b.channel1.enable);
    add("GXCHANCTRLCOLOR1A1.AMBIENTSRC", b.channel1.ambientSrc);
    add("GXCHANCTRLCOLOR1A1.DIFFUSESRC", b.channel1.materialSrc);
    add("GXCHANCTRLCOLOR1A1.CHANNELID", b.channel1.channelId);
    add("GXCHANCTRLCOLOR1A1.ATTNFN", b.channel1.attnFn);
    add("GXCHANCTRLCOLOR1A1.DIFFUSEFN", b.channel1.diffuseFn);
    add("GXCHANCTRLCOLOR1A1.LIGHTMASK", b.channel1.lightMask);
    add("GXSETNUMCOLORCHANS", b.numColorChannels);
    add("APPLYSETTINGLIGHTMASKTOCHAN", b.lightMaskChannel);
    // GX tests alpha with two comparisons joined by an operation. With greater than 10, less than
    // 200 and the operation AND, an alpha of 50 passes, while 5 and 220 fail.
    add("GXALPHAALPHAFUNC0", b.alphaCompare.comp0);
    add("GXALPHAALPHAREF0", b.alphaCompare.ref0);
    add("GXALPHAALPHAFUNC1", b.alphaCompare.comp1);
    add("GXALPHAALPHAREF1", b.alphaCompare.ref1);
    add("GXALPHAOP", b.alphaCompare.op);
    add("GXTESTZBEFORETEXTURE", b.alphaCompare.zBeforeTexture);
    // The generators are listed property by property, but that does not shape the parameter block.
    // Two properties of one generator can still merge into a single copy when their fields and
    // values are adjacent in memory.
    add("GXTEXGENENABLE[0]", b.texGens[0].enable);
    add("GXTEXGENENABLE[1]", b.texGens[1].enable);
    add("GXTEXGENENABLE[2]", b.texGens[2].enable);
    add("GXTEXGENENABLE[3]", b.texGens[3].enable);
    add("GXTEXGENENABLE[4]", b.texGens[4].enable);
    add("GXTEXGENENABLE[5]", b.texGens[5].enable);
    add("GXTEXGENENABLE[6]", b.texGens[6].enable);
    add("GXTEXGENENABLE[7]", b.texGens[7].enable);
    add("GXTEXGENTYPE[0]", b.texGens[0].type);
    add("GXTEXGENTYPE[1]", b.texGens[1].type);
    add("GXTEXGENTYPE[2]", b.texGens[2].type);
    add("GXTEXGENTYPE[3]", b.texGens[3].type);
    add("GXTEXGENTYPE[4]", b.texGens[4].type);
    add("GXTEXGENTYPE[5]", b.texGens[5].type);
    add("GXTEXGENTYPE[6]", b.texGens[6].type);
    add("GXTEXGENTYPE[7]", b.texGens[7].type);
    add("GXTEXGENSRC[0]", b.texGens[0].source);
    add("GXTEXGENSRC[1]", b.texGens[1].source);
    add("GXTEXGENSRC[2]", b.texGens[2].source);
    add("GXTEXGENSRC[3]", b.texGens[3].source);
    add("GXTEXGENSRC[4]", b.texGens[4].source);
    add("GXTEXGENSRC[5]", b.texGens[5].source);
    add("GXTEXGENSRC[6]", b.texGens[6].source);
    add("GXTEXGENSRC[7]", b.texGens[7].source);
    add("GXTEXGENMTX[0]", b.texGens[0].matrix);
    add("GXTEXGENMTX[1]", b.texGens[1].matrix);
    add("GXTEXGENMTX[2]", b.texGens[2].matrix);
    add("GXTEXGENMTX[3]", b.texGens[3].matrix);
    add("GXTEXGENMTX[4]", b.texGens[4].matrix);
    add("GXTEXGENMTX[5]", b.texGens[5].matrix);
    add("GXTEXGENMTX[6]", b.texGens[6].matrix);
    add("GXTEXGENMTX[7]", b.texGens[7].matrix);
    // Override and advanced settings have enable fields of their own; setting one of the values
    // beside them does not turn the enable on.
    add("GXTEXGEN[0].OVERRIDE.ENABLE", b.texGens[0].overrideEnable);
    add("GXTEXGEN[1].OVERRIDE.ENABLE", b.texGens[1].overrideEnable);
    add("GXTEXGEN[2].OVERRIDE.ENABLE", b.texGens[2].overrideEnable);
    add("GXTEXGEN[3].OVERRIDE.ENABLE", b.texGens[3].overrideEnable);
    add("GXTEXGEN[4].OVERRIDE.ENABLE", b.texGens[4].overrideEnable);
    add("GXTEXGEN[5].OVERRIDE.ENABLE", b.texGens[5].overrideEnable);
    add("GXTEXGEN[6].OVERRIDE.ENABLE", b.texGens[6].overrideEnable);
    add("GXTEXGEN[7].OVERRIDE.ENABLE", b.texGens[7].overrideEnable);
    add("GXTEXGEN[0].OVERRIDE.USETEXGENMATRIXID", b.texGens[0].overrideUseTexGenMatrixId);
    add("GXTEXGEN[1].OVERRIDE.USETEXGENMATRIXID", b.texGens[1].overrideUseTexGenMatrixId);
    add("GXTEXGEN[2].OVERRIDE.USETEXGENMATRIXID", b.texGens[2].overrideUseTexGenMatrixId);
    add("GXTEXGEN[3].OVERRIDE.USETEXGENMATRIXID", b.texGens[3].overrideUseTexGenMatrixId);
    add("GXTEXGEN[4].OVERRIDE.USETEXGENMATRIXID", b.texGens[4].overrideUseTexGenMatrixId);
    add("GXTEXGEN[5].OVERRIDE.USETEXGENMATRIXID", b.texGens[5].overrideUseTexGenMatrixId);
    add("GXTEXGEN[6].OVERRIDE.USETEXGENMATRIXID", b.texGens[6].overrideUseTexGenMatrixId);
    add("GXTEXGEN[7].OVERRIDE.USETEXGENMATRIXID", b.texGens[7].overrideUseTexGenMatrixId);
    add("GXTEXGEN[0].ADVANCED.ENABLE", b.texGens[0].advancedEnable);
    add("GXTEXGEN[1].ADVANCED.ENABLE", b.texGens[1].advancedEnable);
    add("GXTEXGEN[2].ADVANCED.ENABLE", b.texGens[2].advancedEnable);
    add("GXTEXGEN[3].ADVANCED.ENABLE", b.texGens[3].advancedEnable);
    add("GXTEXGEN[4].ADVANCED.ENABLE", b.texGens[4].advancedEnable);
    add("GXTEXGEN[5].ADVANCED.ENABLE", b.texGens[5].advancedEnable);
    add("GXTEXGEN[6].ADVANCED.ENABLE", b.texGens[6].advancedEnable);
    add("GXTEXGEN[7].ADVANCED.ENABLE", b.texGens[7].advancedEnable);
    // Normalising and the post-transform matrix are what GXSetTexCoordGen2 takes beyond the plain
    // GXSetTexCoordGen.
    add("GXTEXGEN[0].ADVANCED.NORMALIZE", b.texGens[0].advancedNormalize);
    add("GXTEXGEN[1].ADVANCED.NORMALIZE", b.texGens[1].advancedNormalize);
    add("GXTEXGEN[2].ADVANCED.NORMALIZE", b.texGens[2].advancedNormalize);
    add("GXTEXGEN[3].ADVANCED.NORMALIZE", b.texGens[3].advancedNormalize);
    add("GXTEXGEN[4].ADVANCED.NORMALIZE", b.texGens[4].advancedNormalize);
    add("GXTEXGEN[5].ADVANCED.NORMALIZE", b.texGens[5].advancedNormalize);
    add("GXTEXGEN[6].ADVANCED.NORMALIZE", b.texGens[6].advancedNormalize);
    add("GXTEXGEN[7].ADVANCED.NORMALIZE", b.texGens[7].advancedNormalize);
    add("GXTEXGEN[0].ADVANCED.POSTMATRIXID", b.texGens[0].advancedPostMatrixId);
    add("GXTEXGEN[1].ADVANCED.POSTMATRIXID", b.texGens[1].advancedPostMatrixId);
    add("GXTEXGEN[2].ADVANCED.POSTMATRIXID", b.texGens[2].advancedPostMatrixId);
    add("GXTEXGEN[3].ADVANCED.POSTMATRIXID", b.texGens[3].advancedPostMatrixId);
    add("GXTEXGEN[4].ADVANCED.POSTMATRIXID", b.texGens[4].advancedPostMatrixId);
    add("GXTEXGEN[5].ADVANCED.POSTMATRIXID", b.texGens[5].advancedPostMatrixId);
    add("GXTEXGEN[6].ADVANCED.POSTMATRIXID", b.texGens[6].advancedPostMatrixId);
    add("GXTEXGEN[7].ADVANCED.POSTMATRIXID", b.texGens[7].advancedPostMatrixId);
    // There are 20 of these, as many as GX has post-transform texture matrices. The type in the
    // file sets the size of the value, 48 bytes for FLOAT3X4, while the width given here is the
    // field's own size; the interpreter receives both.
    add("GXPOSTMATRIX[0].MMTX", b.postMatrices[0].mMtx);
    add("GXPOSTMATRIX[1].MMTX", b.postMatrices[1].mMtx);
    add("GXPOSTMATRIX[2].MMTX", b.postMatrices[2].mMtx);
    add("GXPOSTMATRIX[3].MMTX", b.postMatrices[3].mMtx);
    add("GXPOSTMATRIX[4].MMTX", b.postMatrices[4].mMtx);
    add("GXPOSTMATRIX[5].MMTX", b.postMatrices[5].mMtx);
    add("GXPOSTMATRIX[6].MMTX", b.postMatrices[6].mMtx);
    add("GXPOSTMATRIX[7].MMTX", b.postMatrices[7].mMtx);
    add("GXPOSTMATRIX[8].MMTX", b.postMatrices[8].mMtx);
    add("GXPOSTMATRIX[9].MMTX", b.postMatrices[9].mMtx);
    add("GXPOSTMATRIX[10].MMTX", b.postMatrices[10].mMtx);
    add("GXPOSTMATRIX[11].MMTX", b.postMatrices[11].mMtx);
    add("GXPOSTMATRIX[12].MMTX", b.postMatrices[12].mMtx);
    add("GXPOSTMATRIX[13].MMTX", b.postMatrices[13].mMtx);
    add("GXPOSTMATRIX[14].MMTX", b.postMatrices[14].mMtx);
    add("GXPOSTMATRIX[15].MMTX", b.postMatrices[15].mMtx);
    add("GXPOSTMATRIX[16].MMTX", b.postMatrices[16].mMtx);
    add("GXPOSTMATRIX[17].MMTX", b.postMatrices[17].mMtx);
    add("GXPOSTMATRIX[18].MMTX", b.postMatrices[18].mMtx);
    add("GXPOSTMATRIX[19].MMTX", b.postMatrices[19].mMtx);
    // Separate from the matrix values: a file that sets only MMTX leaves MENABLE as it was, so it
    // has to declare both to switch a matrix on.
    add("GXPOSTMATRIX[0].MENABLE", b.postMatrices[0].mEnable);
    add("GXPOSTMATRIX[1].MENABLE", b.postMatrices[1].mEnable);
    add("GXPOSTMATRIX[2].MENABLE", b.postMatrices[2].mEnable);
    add("GXPOSTMATRIX[3].MENABLE", b.postMatrices[3].mEnable);
    add("GXPOSTMATRIX[4].MENABLE", b.postMatrices[4].mEnable);
    add("GXPOSTMATRIX[5].MENABLE", b.postMatrices[5].mEnable);
    add("GXPOSTMATRIX[6].MENABLE", b.postMatrices[6].mEnable);
    add("GXPOSTMATRIX[7].MENABLE", b.postMatrices[7].mEnable);
    add("GXPOSTMATRIX[8].MENABLE", b.postMatrices[8].mEnable);
    add("GXPOSTMATRIX[9].MENABLE", b.postMatrices[9].mEnable);
    add("GXPOSTMATRIX[10].MENABLE", b.postMatrices[10].mEnable);
    add("GXPOSTMATRIX[11].MENABLE", b.postMatrices[11].mEnable);
    add("GXPOSTMATRIX[12].MENABLE", b.postMatrices[12].mEnable);
    add("GXPOSTMATRIX[13].MENABLE", b.postMatrices[13].mEnable);
    add("GXPOSTMATRIX[14].MENABLE", b.postMatrices[14].mEnable);
    add("GXPOSTMATRIX[15].MENABLE", b.postMatrices[15].mEnable);
    add("GXPOSTMATRIX[16].MENABLE", b.postMatrices[16].mEnable);
    add("GXPOSTMATRIX[17].MENABLE", b.postMatrices[17].mEnable);
    add("GXPOSTMATRIX[18].MENABLE", b.postMatrices[18].mEnable);
    add("GXPOSTMATRIX[19].MENABLE", b.postMatrices[19].mEnable);
    // Despite the missing GX prefix these two are raw fields like the rest. A BOOL parameter with
    // the default TRUE puts a four-byte 1 into its slot, which is then copied here unchanged.
    add("ZENABLE", b.zMode.enable);
    add("ZWRITEENABLE", b.zMode.writeEnable);
    add("GXZFUNC", b.zMode.compareFunction);
    add("GXCOLORWRITE", b.colorWriteEnable);
    // Elements of an array are adjacent, so semantics for neighbouring units can merge whatever
    // their order in the file: with four-byte elements and values, units 0 to 3 become one copy of
    // 16 bytes.
    add("GXWRAPU[0]", b.wrapU[0]);
    add("GXWRAPU[1]", b.wrapU[1]);
    add("GXWRAPU[2]", b.wrapU[2]);
    add("GXWRAPU[3]", b.wrapU[3]);
    add("GXWRAPU[4]", b.wrapU[4]);
    add("GXWRAPU[5]", b.wrapU[5]);
    add("GXWRAPU[6]", b.wrapU[6]);
    add("GXWRAPU[7]", b.wrapU[7]);
    add("GXWRAPV[0]", b.wrapV[0]);
    add("GXWRAPV[1]", b.wrapV[1]);
    add("GXWRAPV[2]", b.wrapV[2]);
    add("GXWRAPV[3]", b.wrapV[3]);
    add("GXWRAPV[4]", b.wrapV[4]);
    add("GXWRAPV[5]", b.wrapV[5]);
    add("GXWRAPV[6]", b.wrapV[6]);
    add("GXWRAPV[7]", b.wrapV[7]);
    // Three TEV registers but four constant ones: the register GX calls TEVPREV has no semantic
    // here. The type of the field decides at compile time whether the plain or the packed colour
    // form of add is used.
    add("GXTEVCOLORREG0", b.tevColors[0]);
    add("GXTEVCOLORREG1", b.tevColors[1]);
    add("GXTEVCOLORREG2", b.tevColors[2]);
    add("GXKONSTCOLORREG0", b.konstColors[0]);
    add("GXKONSTCOLORREG1", b.konstColors[1]);
    add("GXKONSTCOLORREG2", b.konstColors[2]);
    add("GXKONSTCOLORREG3", b.konstColors[3]);
    // Each of the four tables has a selection for r, g, b and a. A TEV stage picks a table through
    // its RASTERIZEDCOLORSWAP and TEXTURECOLORSWAP fields, so one table can serve several stages.
    add("GXSWAPTABLE[0].R", b.swapTables[0].r);
    add("GXSWAPTABLE[1].R", b.swapTables[1].r);
    add("GXSWAPTABLE[2].R", b.swapTables[2].r);
    add("GXSWAPTABLE[3].R", b.swapTables[3].r);
    add("GXSWAPTABLE[0].G", b.swapTables[0].g);
    add("GXSWAPTABLE[1].G", b.swapTables[1].g);
    add("GXSWAPTABLE[2].G", b.swapTables[2].g);
    add("GXSWAPTABLE[3].G", b.swapTables[3].g);
    add("GXSWAPTABLE[0].B", b.swapTables[0].b);
    add("GXSWAPTABLE[1].B", b.swapTables[1].b);
    add("GXSWAPTABLE[2].B", b.swapTables[2].b);
    add("GXSWAPTABLE[3].B", b.swapTables[3].b);
    add("GXSWAPTABLE[0].A", b.swapTables[0].a);
    add("GXSWAPTABLE[1].A", b.swapTables[1].a);
    add("GXSWAPTABLE[2].A", b.swapTables[2].a);
    add("GXSWAPTABLE[3].A", b.swapTables[3].a);
    // The raw counterpart of the named CULLMODE. When a file declares both, the named interpreter
    // is queued after this copy, with the highest priority number of the named entries, 6.
    add("GXCULLMODE", b.cullMode);
    // U and V alternate, so the index is twice the set number plus one for V: SCROLLSPEEDV1 is 2 *
    // 1 + 1 = 3.
    add("SCROLLSPEEDU0", b.scrollSpeeds[0]);
    add("SCROLLSPEEDV0", b.scrollSpeeds[1]);
    add("SCROLLSPEEDU1", b.scrollSpeeds[2]);
    add("SCROLLSPEEDV1", b.scrollSpeeds[3]);
    // The table is still unsorted when this returns; the constructor sorts it next, and only then
    // can names be looked up.
    add("ISBILLBOARDING", b.billboarding);
}
