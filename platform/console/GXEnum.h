/*
 * Gives numbers to the choices that describe a draw, from vertex layout through matrices,
 * lighting, textures and colour combining to the pixel tests and blending. The enumerations are
 * unscoped, so their names share the global namespace and turn into integers without a cast. An
 * enumerator without a value is the previous one plus one, so inserting a name shifts those after
 * it up to the next written value. Some numbers carry meaning in their bits or spacing, and some
 * have several names, so a number means something only together with its enumeration.
 */
#pragma once
// The graphics library's enumeration values, in one place: effect files name them by these exact
// enumerator names, and the device's keyword table is generated from this header. Values that the
// render device or its files rely on are fixed; the rest are this stand-in's own.
#include "console/Types.h"

// ---- booleans ----
enum : u8
{
    GX_FALSE = 0,
    GX_TRUE = 1,
    GX_DISABLE = 0,
    GX_ENABLE = 1,
};

// ---- primitives and vertex formats ----
enum GXPrimitive : u8
{
    // Steps of 8 leave the low three bits clear, where the hardware's draw command carries the
    // vertex format: 0x90 with format 2 is 0x92.
    GX_QUADS = 0x80,
    GX_TRIANGLES = 0x90,
    GX_TRIANGLESTRIP = 0x98,
    GX_TRIANGLEFAN = 0xA0,
    GX_LINES = 0xA8,
    GX_LINESTRIP = 0xB0,
    GX_POINTS = 0xB8,
};

enum GXVtxFmt : u32
{
    GX_VTXFMT0 = 0,
    GX_VTXFMT1,
    GX_VTXFMT2,
    GX_VTXFMT3,
    GX_VTXFMT4,
    GX_VTXFMT5,
    GX_VTXFMT6,
    GX_VTXFMT7,
    GX_MAX_VTXFMT,
};

enum GXAttr : u32
{
    // Ascending order is also the order in which a vertex's attributes are sent: matrix indices,
    // position, normal, colours, texture coordinates.
    GX_VA_PNMTXIDX = 0,
    GX_VA_TEX0MTXIDX,
    GX_VA_TEX1MTXIDX,
    GX_VA_TEX2MTXIDX,
    GX_VA_TEX3MTXIDX,
    GX_VA_TEX4MTXIDX,
    GX_VA_TEX5MTXIDX,
    GX_VA_TEX6MTXIDX,
    GX_VA_TEX7MTXIDX,
    GX_VA_POS = 9,
    GX_VA_NRM,
    GX_VA_CLR0,
    GX_VA_CLR1,
    GX_VA_TEX0,
    GX_VA_TEX1,
    GX_VA_TEX2,
    GX_VA_TEX3,
    GX_VA_TEX4,
    GX_VA_TEX5,
    GX_VA_TEX6,
    GX_VA_TEX7,
    // From here to GX_LIGHT_ARRAY (21 to 24) the values name arrays for indexed loads of matrices
    // and lights, not parts of a vertex.
    GX_POS_MTX_ARRAY,
    GX_NRM_MTX_ARRAY,
    GX_TEX_MTX_ARRAY,
    GX_LIGHT_ARRAY,
    GX_VA_NBT = 25,
    GX_VA_MAX_ATTR,
    // Lies outside the attribute range, so that it can end a list of attributes.
    GX_VA_NULL = 0xFF,
};

enum GXAttrType : u32
{
    GX_NONE = 0,
    GX_DIRECT,
    GX_INDEX8,
    GX_INDEX16,
};

enum GXCompCnt : u32
{
    // The meaning depends on the attribute: 0 is two components for a position but three for a
    // normal, so a count cannot be read without its attribute.
    GX_POS_XY = 0,
    GX_POS_XYZ = 1,
    GX_NRM_XYZ = 0,
    GX_NRM_NBT = 1,
    GX_NRM_NBT3 = 2,
    GX_CLR_RGB = 0,
    GX_CLR_RGBA = 1,
    GX_TEX_S = 0,
    GX_TEX_ST = 1,
};

enum GXCompType : u32
{
    GX_U8 = 0,
    GX_S8,
    GX_U16,
    GX_S16,
    GX_F32,
    // Colour formats start again at 0, so GX_RGB565 equals GX_U8 and only the attribute tells them
    // apart.
    GX_RGB565 = 0,
    GX_RGB8,
    GX_RGBX8,
    GX_RGBA4,
    GX_RGBA6,
    GX_RGBA8,
};

// ---- matrices ----
enum GXPosNrmMtx : u32
{
    // The value is the matrix's first row in matrix memory, and a matrix takes three rows, so
    // matrix n is 3 * n: GX_PNMTX4 is 12.
    GX_PNMTX0 = 0,
    GX_PNMTX1 = 3,
    GX_PNMTX2 = 6,
    GX_PNMTX3 = 9,
    GX_PNMTX4 = 12,
    GX_PNMTX5 = 15,
    GX_PNMTX6 = 18,
    GX_PNMTX7 = 21,
    GX_PNMTX8 = 24,
    GX_PNMTX9 = 27,
};

enum GXTexMtx : u32
{
    // Goes on in the same rows after the ten position matrices: texture matrix n is 30 + 3 * n, so
    // the last takes rows 57 to 59 and the identity starts at 60.
    GX_TEXMTX0 = 30,
    GX_TEXMTX1 = 33,
    GX_TEXMTX2 = 36,
    GX_TEXMTX3 = 39,
    GX_TEXMTX4 = 42,
    GX_TEXMTX5 = 45,
    GX_TEXMTX6 = 48,
    GX_TEXMTX7 = 51,
    GX_TEXMTX8 = 54,
    GX_TEXMTX9 = 57,
    GX_IDENTITY = 60,
};

enum GXPTTexMtx : u32
{
    GX_PTTEXMTX0 = 64,
    GX_PTTEXMTX1 = 67,
    GX_PTTEXMTX2 = 70,
    GX_PTTEXMTX3 = 73,
    GX_PTTEXMTX4 = 76,
    GX_PTTEXMTX5 = 79,
    GX_PTTEXMTX6 = 82,
    GX_PTTEXMTX7 = 85,
    GX_PTTEXMTX8 = 88,
    GX_PTTEXMTX9 = 91,
    GX_PTTEXMTX10 = 94,
    GX_PTTEXMTX11 = 97,
    GX_PTTEXMTX12 = 100,
    GX_PTTEXMTX13 = 103,
    GX_PTTEXMTX14 = 106,
    GX_PTTEXMTX15 = 109,
    GX_PTTEXMTX16 = 112,
    GX_PTTEXMTX17 = 115,
    GX_PTTEXMTX18 = 118,
    GX_PTTEXMTX19 = 121,
    // Matrix 19 takes rows 121 to 123; the identity starts at 125, not 124, so the step of three
    // does not reach it.
    GX_PTIDENTITY = 125,
};

enum GXTexMtxType : u32
{
    GX_MTX3x4 = 0,
    GX_MTX2x4,
};

enum GXProjectionType : u32
{
    GX_PERSPECTIVE = 0,
    GX_ORTHOGRAPHIC,
};

// ---- texture coordinate generation ----
enum GXTexCoordID : u32
{
    GX_TEXCOORD0 = 0,
    GX_TEXCOORD1,
    GX_TEXCOORD2,
    GX_TEXCOORD3,
    GX_TEXCOORD4,
    GX_TEXCOORD5,
    GX_TEXCOORD6,
    GX_TEXCOORD7,
    GX_MAX_TEXCOORD,
    GX_TEXCOORD_NULL = 0xFF,
};

enum GXTexGenType : u32
{
    GX_TG_MTX3x4 = 0,
    GX_TG_MTX2x4,
    // Bump generator n belongs to light n and is 2 + n, a light's index and not its GXLightID bit.
    GX_TG_BUMP0,
    GX_TG_BUMP1,
    GX_TG_BUMP2,
    GX_TG_BUMP3,
    GX_TG_BUMP4,
    GX_TG_BUMP5,
    GX_TG_BUMP6,
    GX_TG_BUMP7,
    GX_TG_SRTG,
};

enum GXTexGenSrc : u32
{
    GX_TG_POS = 0,
    GX_TG_NRM,
    GX_TG_BINRM,
    GX_TG_TANGENT,
    GX_TG_TEX0,
    GX_TG_TEX1,
    GX_TG_TEX2,
    GX_TG_TEX3,
    GX_TG_TEX4,
    GX_TG_TEX5,
    GX_TG_TEX6,
    GX_TG_TEX7,
    // A coordinate generated earlier serves as the source here; there are seven, as the eighth has
    // no later one to feed.
    GX_TG_TEXCOORD0,
    GX_TG_TEXCOORD1,
    GX_TG_TEXCOORD2,
    GX_TG_TEXCOORD3,
    GX_TG_TEXCOORD4,
    GX_TG_TEXCOORD5,
    GX_TG_TEXCOORD6,
    GX_TG_COLOR0,
    GX_TG_COLOR1,
};

// ---- colour channels and lights ----
enum GXChannelID : u32
{
    GX_COLOR0 = 0,
    GX_COLOR1,
    GX_ALPHA0,
    GX_ALPHA1,
    // Names the colour and alpha halves of a channel together, where the four values before it
    // name one half each.
    GX_COLOR0A0,
    GX_COLOR1A1,
    GX_COLOR_ZERO,
    GX_ALPHA_BUMP,
    GX_ALPHA_BUMPN,
    GX_COLOR_NULL = 0xFF,
};

enum GXColorSrc : u32
{
    GX_SRC_REG = 0,
    GX_SRC_VTX,
};

enum GXDiffuseFn : u32
{
    GX_DF_NONE = 0,
    GX_DF_SIGN,
    GX_DF_CLAMP,
};

enum GXAttnFn : u32
{
    // Zero selects specular attenuation, not none: a zeroed field does not mean that attenuation
    // is off.
    GX_AF_SPEC = 0,
    GX_AF_SPOT,
    GX_AF_NONE,
};

enum GXLightID : u32
{
    GX_LIGHT_NULL = 0,
    // One bit a light, so that a set is made by or: lights 0 and 2 give 0x05. The result is an
    // integer and needs a cast to be a GXLightID again.
    GX_LIGHT0 = 0x01,
    GX_LIGHT1 = 0x02,
    GX_LIGHT2 = 0x04,
    GX_LIGHT3 = 0x08,
    GX_LIGHT4 = 0x10,
    GX_LIGHT5 = 0x20,
    GX_LIGHT6 = 0x40,
    GX_LIGHT7 = 0x80,
};

enum GXSpotFn : u32
{
    GX_SP_OFF = 0,
    GX_SP_FLAT,
    GX_SP_COS,
    GX_SP_COS2,
    GX_SP_SHARP,
    GX_SP_RING1,
    GX_SP_RING2,
};

// ---- textures ----
enum GXTexMapID : u32
{
    GX_TEXMAP0 = 0,
    GX_TEXMAP1,
    GX_TEXMAP2,
    GX_TEXMAP3,
    GX_TEXMAP4,
    GX_TEXMAP5,
    GX_TEXMAP6,
    GX_TEXMAP7,
    // Sizes the texture arrays of GXDrawQueue's commands; GX_TEXMAP_NULL lies far beyond it and
    // must not be used as an index.
    GX_MAX_TEXMAP,
    GX_TEXMAP_NULL = 0xFF,
};

enum GXTexFmt : u32
{
    GX_TF_I4 = 0,
    GX_TF_I8 = 1,
    GX_TF_IA4 = 2,
    GX_TF_IA8 = 3,
    GX_TF_RGB565 = 4,
    GX_TF_RGB5A3 = 5,
    GX_TF_RGBA8 = 6,
    GX_TF_CMPR = 14,
    // Depth formats are 16 plus the colour format of the same texel size: 17 pairs with GX_TF_I8,
    // 19 with GX_TF_IA8 and 22 with GX_TF_RGBA8.
    GX_TF_Z8 = 17,
    GX_TF_Z16 = 19,
    GX_TF_Z24X8 = 22,
    GX_CTF_A8 = 39,
};

enum GXTexWrapMode : u32
{
    GX_CLAMP = 0,
    GX_REPEAT,
    GX_MIRROR,
};

enum GXTexFilter : u32
{
    GX_NEAR = 0,
    GX_LINEAR,
    // The first word is the filter within a mipmap level, the last the filter between levels;
    // these four apply to minification only.
    GX_NEAR_MIP_NEAR,
    GX_LIN_MIP_NEAR,
    GX_NEAR_MIP_LIN,
    GX_LIN_MIP_LIN,
};

enum GXAnisotropy : u32
{
    GX_ANISO_1 = 0,
    GX_ANISO_2,
    GX_ANISO_4,
};

// ---- TEV ----
enum GXTevStageID : u32
{
    GX_TEVSTAGE0 = 0,
    GX_TEVSTAGE1,
    GX_TEVSTAGE2,
    GX_TEVSTAGE3,
    GX_TEVSTAGE4,
    GX_TEVSTAGE5,
    GX_TEVSTAGE6,
    GX_TEVSTAGE7,
    GX_TEVSTAGE8,
    GX_TEVSTAGE9,
    GX_TEVSTAGE10,
    GX_TEVSTAGE11,
    GX_TEVSTAGE12,
    GX_TEVSTAGE13,
    GX_TEVSTAGE14,
    GX_TEVSTAGE15,
    GX_MAX_TEVSTAGE,
};

enum GXTevMode : u32
{
    GX_MODULATE = 0,
    GX_DECAL,
    GX_BLEND,
    GX_REPLACE,
    GX_PASSCLR,
};

enum GXTevColorArg : u32
{
    // Numbered apart from the alpha arguments: the constant is 14 here and 6 in GXTevAlphaArg, and
    // zero is the last value in both, not 0.
    GX_CC_CPREV = 0,
    GX_CC_APREV,
    GX_CC_C0,
    GX_CC_A0,
    GX_CC_C1,
    GX_CC_A1,
    GX_CC_C2,
    GX_CC_A2,
    GX_CC_TEXC,
    GX_CC_TEXA,
    GX_CC_RASC,
    GX_CC_RASA,
    GX_CC_ONE,
    GX_CC_HALF,
    GX_CC_KONST,
    GX_CC_ZERO,
};

enum GXTevAlphaArg : u32
{
    GX_CA_APREV = 0,
    GX_CA_A0,
    GX_CA_A1,
    GX_CA_A2,
    GX_CA_TEXA,
    GX_CA_RASA,
    GX_CA_KONST,
    GX_CA_ZERO,
};

enum GXTevOp : u32
{
    GX_TEV_ADD = 0,
    GX_TEV_SUB = 1,
    // Comparisons have bit 3 set, and their low bit picks equal over greater: 10 is GR16 greater,
    // 11 is GR16 equal.
    GX_TEV_COMP_R8_GT = 8,
    GX_TEV_COMP_R8_EQ = 9,
    GX_TEV_COMP_GR16_GT = 10,
    GX_TEV_COMP_GR16_EQ = 11,
    GX_TEV_COMP_BGR24_GT = 12,
    GX_TEV_COMP_BGR24_EQ = 13,
    GX_TEV_COMP_RGB8_GT = 14,
    GX_TEV_COMP_RGB8_EQ = 15,
    // Shares 14 and 15 with the RGB8 comparisons; whether the colour or the alpha combiner uses
    // the number decides which is meant.
    GX_TEV_COMP_A8_GT = 14,
    GX_TEV_COMP_A8_EQ = 15,
};

enum GXTevBias : u32
{
    GX_TB_ZERO = 0,
    GX_TB_ADDHALF,
    GX_TB_SUBHALF,
};

enum GXTevScale : u32
{
    GX_CS_SCALE_1 = 0,
    GX_CS_SCALE_2,
    GX_CS_SCALE_4,
    // Breaks the pattern of the values before it: 1 << n gives the scale for 0 to 2 only, and 3
    // halves.
    GX_CS_DIVIDE_2,
};

enum GXTevRegID : u32
{
    GX_TEVPREV = 0,
    // Register n is 1 + n because the previous stage's result takes 0; GX_CC_C0 reads the colour
    // of this one.
    GX_TEVREG0,
    GX_TEVREG1,
    GX_TEVREG2,
};

enum GXTevKColorID : u32
{
    GX_KCOLOR0 = 0,
    GX_KCOLOR1,
    GX_KCOLOR2,
    GX_KCOLOR3,
};

enum GXTevKColorSel : u32
{
    // Values 0 to 7 are the fraction (8 - n) / 8, so 3 is 5/8; reduced fractions such as 3/4 are
    // second names for the same number.
    GX_TEV_KCSEL_8_8 = 0,
    GX_TEV_KCSEL_1 = 0,
    GX_TEV_KCSEL_7_8 = 1,
    GX_TEV_KCSEL_6_8 = 2,
    GX_TEV_KCSEL_3_4 = 2,
    GX_TEV_KCSEL_5_8 = 3,
    GX_TEV_KCSEL_4_8 = 4,
    GX_TEV_KCSEL_1_2 = 4,
    GX_TEV_KCSEL_3_8 = 5,
    GX_TEV_KCSEL_2_8 = 6,
    GX_TEV_KCSEL_1_4 = 6,
    GX_TEV_KCSEL_1_8 = 7,
    GX_TEV_KCSEL_K0 = 12,
    GX_TEV_KCSEL_K1 = 13,
    GX_TEV_KCSEL_K2 = 14,
    GX_TEV_KCSEL_K3 = 15,
    // One component copied to all channels: 16 + 4 * component + register, with red, green, blue,
    // alpha as 0 to 3. K2's blue is 16 + 8 + 2 = 26.
    GX_TEV_KCSEL_K0_R = 16,
    GX_TEV_KCSEL_K1_R = 17,
    GX_TEV_KCSEL_K2_R = 18,
    GX_TEV_KCSEL_K3_R = 19,
    GX_TEV_KCSEL_K0_G = 20,
    GX_TEV_KCSEL_K1_G = 21,
    GX_TEV_KCSEL_K2_G = 22,
    GX_TEV_KCSEL_K3_G = 23,
    GX_TEV_KCSEL_K0_B = 24,
    GX_TEV_KCSEL_K1_B = 25,
    GX_TEV_KCSEL_K2_B = 26,
    GX_TEV_KCSEL_K3_B = 27,
    GX_TEV_KCSEL_K0_A = 28,
    GX_TEV_KCSEL_K1_A = 29,
    GX_TEV_KCSEL_K2_A = 30,
    GX_TEV_KCSEL_K3_A = 31,
};

enum GXTevKAlphaSel : u32
{
    GX_TEV_KASEL_8_8 = 0,
    GX_TEV_KASEL_1 = 0,
    GX_TEV_KASEL_7_8 = 1,
    GX_TEV_KASEL_6_8 = 2,
    GX_TEV_KASEL_3_4 = 2,
    GX_TEV_KASEL_5_8 = 3,
    GX_TEV_KASEL_4_8 = 4,
    GX_TEV_KASEL_1_2 = 4,
    GX_TEV_KASEL_3_8 = 5,
    GX_TEV_KASEL_2_8 = 6,
    GX_TEV_KASEL_1_4 = 6,
    GX_TEV_KASEL_1_8 = 7,
    // Numbered as in GXTevKColorSel; the whole-colour values 12 to 15 have no counterpart, as
    // alpha takes a single component.
    GX_TEV_KASEL_K0_R = 16,
    GX_TEV_KASEL_K1_R = 17,
    GX_TEV_KASEL_K2_R = 18,
    GX_TEV_KASEL_K3_R = 19,
    GX_TEV_KASEL_K0_G = 20,
    GX_TEV_KASEL_K1_G = 21,
    GX_TEV_KASEL_K2_G = 22,
    GX_TEV_KASEL_K3_G = 23,
    GX_TEV_KASEL_K0_B = 24,
    GX_TEV_KASEL_K1_B = 25,
    GX_TEV_KASEL_K2_B = 26,
    GX_TEV_KASEL_K3_B = 27,
    GX_TEV_KASEL_K0_A = 28,
    GX_TEV_KASEL_K1_A = 29,
    GX_TEV_KASEL_K2_A = 30,
    GX_TEV_KASEL_K3_A = 31,
};

enum GXTevSwapSel : u32
{
    GX_TEV_SWAP0 = 0,
    GX_TEV_SWAP1,
    GX_TEV_SWAP2,
    GX_TEV_SWAP3,
    GX_MAX_TEVSWAP,
};

enum GXTevColorChan : u32
{
    GX_CH_RED = 0,
    GX_CH_GREEN,
    GX_CH_BLUE,
    GX_CH_ALPHA,
};

// ---- indirect texturing ----
enum GXIndTexStageID : u32
{
    GX_INDTEXSTAGE0 = 0,
    GX_INDTEXSTAGE1,
    GX_INDTEXSTAGE2,
    GX_INDTEXSTAGE3,
    GX_MAX_INDTEXSTAGE,
};

enum GXIndTexMtxID : u32
{
    GX_ITM_OFF = 0,
    GX_ITM_0,
    GX_ITM_1,
    GX_ITM_2,
    // The low two bits hold the matrix plus one and the next two its kind, so 4 and 8 are skipped:
    // GX_ITM_S1 is 6, kind 1 and matrix 1.
    GX_ITM_S0 = 5,
    GX_ITM_S1,
    GX_ITM_S2,
    GX_ITM_T0 = 9,
    GX_ITM_T1,
    GX_ITM_T2,
};

enum GXIndTexScale : u32
{
    // The divisor is 1 << n: GX_ITS_16 is 4.
    GX_ITS_1 = 0,
    GX_ITS_2,
    GX_ITS_4,
    GX_ITS_8,
    GX_ITS_16,
    GX_ITS_32,
    GX_ITS_64,
    GX_ITS_128,
    GX_ITS_256,
    GX_MAX_ITSCALE,
};

enum GXIndTexFormat : u32
{
    GX_ITF_8 = 0,
    GX_ITF_5,
    GX_ITF_4,
    GX_ITF_3,
};

enum GXIndTexBiasSel : u32
{
    // A mask with S as 1, T as 2 and U as 4: GX_ITB_SU is 5.
    GX_ITB_NONE = 0,
    GX_ITB_S,
    GX_ITB_T,
    GX_ITB_ST,
    GX_ITB_U,
    GX_ITB_SU,
    GX_ITB_TU,
    GX_ITB_STU,
};

enum GXIndTexWrap : u32
{
    GX_ITW_OFF = 0,
    GX_ITW_256,
    GX_ITW_128,
    GX_ITW_64,
    GX_ITW_32,
    GX_ITW_16,
    // Wraps the coordinate away to zero, whereas GX_ITW_OFF leaves it unwrapped.
    GX_ITW_0,
};

enum GXIndTexAlphaSel : u32
{
    GX_ITBA_OFF = 0,
    GX_ITBA_S,
    GX_ITBA_T,
    GX_ITBA_U,
};

// ---- pixel engine ----
enum GXCompare : u32
{
    // A mask of the outcomes that pass, less as 1, equal as 2 and greater as 4: GX_LEQUAL is 3 and
    // GX_NEQUAL is 5.
    GX_NEVER = 0,
    GX_LESS,
    GX_EQUAL,
    GX_LEQUAL,
    GX_GREATER,
    GX_NEQUAL,
    GX_GEQUAL,
    GX_ALWAYS,
};

enum GXAlphaOp : u32
{
    GX_AOP_AND = 0,
    GX_AOP_OR,
    GX_AOP_XOR,
    GX_AOP_XNOR,
};

enum GXBlendMode : u32
{
    GX_BM_NONE = 0,
    GX_BM_BLEND,
    GX_BM_LOGIC,
    GX_BM_SUBTRACT,
};

enum GXBlendFactor : u32
{
    GX_BL_ZERO = 0,
    GX_BL_ONE,
    GX_BL_SRCCLR,
    GX_BL_INVSRCCLR,
    GX_BL_SRCALPHA,
    GX_BL_INVSRCALPHA,
    GX_BL_DSTALPHA,
    GX_BL_INVDSTALPHA,
    // Same number as the source colour: a factor on the source side reads the destination's
    // colour, and the other way round.
    GX_BL_DSTCLR = GX_BL_SRCCLR,
    GX_BL_INVDSTCLR = GX_BL_INVSRCCLR,
};

enum GXLogicOp : u32
{
    // The value is the truth table: bit 0 is the result for source 1 and destination 1, bit 1 for
    // 1 and 0, bit 2 for 0 and 1, bit 3 for 0 and 0. GX_LO_XOR is 6, bits 1 and 2.
    GX_LO_CLEAR = 0,
    GX_LO_AND,
    GX_LO_REVAND,
    GX_LO_COPY,
    GX_LO_INVAND,
    GX_LO_NOOP,
    GX_LO_XOR,
    GX_LO_OR,
    GX_LO_NOR,
    GX_LO_EQUIV,
    GX_LO_INV,
    GX_LO_REVOR,
    GX_LO_INVCOPY,
    GX_LO_INVOR,
    GX_LO_NAND,
    GX_LO_SET,
};

enum GXCullMode : u32
{
    // A mask of the faces dropped: front is 1, back is 2 and both are 3.
    GX_CULL_NONE = 0,
    GX_CULL_FRONT,
    GX_CULL_BACK,
    GX_CULL_ALL,
};

enum GXPixelFmt : u32
{
    GX_PF_RGB8_Z24 = 0,
    // The one format here that keeps destination alpha, which the GX_BL_DSTALPHA factors read.
    GX_PF_RGBA6_Z24,
    GX_PF_RGB565_Z16,
};

enum GXZFmt16 : u32
{
    GX_ZC_LINEAR = 0,
    GX_ZC_NEAR,
    GX_ZC_MID,
    GX_ZC_FAR,
};

enum GXGamma : u32
{
    GX_GM_1_0 = 0,
    GX_GM_1_7,
    GX_GM_2_2,
};

enum GXFBClamp : u32
{
    // Two separate bits; clamping at both edges is their or, 3, which has no name here.
    GX_CLAMP_NONE = 0,
    GX_CLAMP_TOP = 1,
    GX_CLAMP_BOTTOM = 2,
};
