#pragma once
// The graphics stand-in's mirror of the hardware state, its draw record and its stand-in controls.
#include "console/GX.h"

#include <cstddef>
#include <vector>

struct GXVtxAttrFmtState
{
    GXCompCnt count;
    GXCompType type;
    u8 frac;
};

struct GXArrayState
{
    void const* base;
    u8 stride;
};

struct GXTevOpState
{
    GXTevOp op;
    GXTevBias bias;
    GXTevScale scale;
    bool clamp;
    GXTevRegID out;
};

struct GXTevIndirectState
{
    bool enabled;
    GXIndTexStageID stage;
    GXIndTexFormat format;
    GXIndTexBiasSel biasSel;
    GXIndTexMtxID matrix;
    GXIndTexWrap wrapS;
    GXIndTexWrap wrapT;
    bool addPrev;
    bool utcLod;
    GXIndTexAlphaSel alphaSel;
};

struct GXTevStageState
{
    GXTexCoordID coord;
    u32 map;
    GXChannelID channel;
    GXTevColorArg colorIn[4];
    GXTevAlphaArg alphaIn[4];
    GXTevOpState colorOp;
    GXTevOpState alphaOp;
    GXTevKColorSel kcolorSel;
    GXTevKAlphaSel kalphaSel;
    GXTevSwapSel rasSwap;
    GXTevSwapSel texSwap;
    GXTevIndirectState indirect;
};

// One of the four channels: COLOR0, COLOR1, ALPHA0, ALPHA1.
struct GXChanState
{
    bool enable;
    GXColorSrc ambSrc;
    GXColorSrc matSrc;
    u32 lightMask;
    GXDiffuseFn diffFn;
    GXAttnFn attnFn;
};

struct GXTexGenState
{
    GXTexGenType type;
    GXTexGenSrc src;
    u32 mtx;
    bool normalize;
    u32 postMtx;
};

struct GXIndStageState
{
    GXTexCoordID coord;
    GXTexMapID map;
    GXIndTexScale scaleS;
    GXIndTexScale scaleT;
};

struct GXIndMtxState
{
    f32 m[2][3];
    s8 scaleExp;
};

// Everything after vertex transformation that decides a pixel.
struct GXPipelineState
{
    u8 numChans;
    GXChanState chans[4];
    GXColor ambColor[2];
    GXColor matColor[2];
    u8 numTexGens;
    GXTexGenState texGens[GX_MAX_TEXCOORD];
    u8 numIndStages;
    GXIndStageState indStages[GX_MAX_INDTEXSTAGE];
    GXIndMtxState indMtx[3];
    u8 numTevStages;
    GXTevStageState tev[GX_MAX_TEVSTAGE];
    GXColor tevRegs[4]; // GX_TEVPREV, GX_TEVREG0..2
    GXColor konst[4];
    GXTevColorChan swapTable[GX_MAX_TEVSWAP][4];
    GXBlendMode blendType;
    GXBlendFactor blendSrc;
    GXBlendFactor blendDst;
    GXLogicOp logicOp;
    GXCompare alphaComp0;
    u8 alphaRef0;
    GXAlphaOp alphaOp;
    GXCompare alphaComp1;
    u8 alphaRef1;
    bool zEnable;
    GXCompare zFunc;
    bool zUpdate;
    bool zBeforeTexture;
    bool colorUpdate;
    bool alphaUpdate;
    GXCullMode cullMode;
};

struct GXState
{
    // pixel engine and copies
    GXPixelFmt pixelFmt;
    GXZFmt16 zFmt;
    bool dither;
    f32 viewport[6]; // left, top, width, height, near, far
    u32 scissor[4];  // left, top, width, height
    s32 scissorOffset[2];
    GXColor clearColor;
    u32 clearZ;
    u16 dispCopySrc[4];
    u16 dispCopyDst[2];
    f32 yScale;
    bool aa;
    u8 samplePattern[12][2];
    bool verticalFilter;
    u8 vfilter[7];
    GXGamma gamma;
    u32 copyClamp;
    u16 texCopySrc[4];
    u16 texCopyDst[2];
    GXTexFmt texCopyFormat;
    bool texCopyMipmap;
    // transforms: matrix memory rows, addressed by the matrix ids
    f32 posMtx[64][4];
    f32 nrmMtx[10][3][3];
    f32 postMtx[64][4];
    u32 currentMtx;
    f32 projection[4][4];
    GXProjectionType projectionType;
    // textures and lights
    GXTexObj texMaps[GX_MAX_TEXMAP];
    bool texMapLoaded[GX_MAX_TEXMAP];
    GXLightObj lights[8];
    GXPipelineState pipeline;
    // vertices: read only as they are sent, so last, where the drawing record's copies of the state
    // leave them out (kGXDrawnStateBytes)
    GXAttrType vtxDesc[GX_VA_MAX_ATTR];
    GXVtxAttrFmtState vtxFmt[GX_MAX_VTXFMT][GX_VA_MAX_ATTR];
    GXArrayState arrays[GX_VA_MAX_ATTR];
};

// The bytes of the state that drawing a recorded primitive reads: all but the vertex formats.
constexpr std::size_t kGXDrawnStateBytes = offsetof(GXState, vtxDesc);

// A vertex as the caller sent it, with indexed attributes looked up and converted to floats.
struct GXRecordVertex
{
    u8 pnMtxIdx;
    f32 pos[3];
    f32 nrm[3];
    GXColor color[2];
    f32 tex[GX_MAX_TEXCOORD][2];
};

struct GXRecordEntry
{
    enum Kind : u8
    {
        kPrimitive,
        kDisplayListCall,
        kTextureLoad,
        kDisplayCopy,
        kTextureCopy,
    };
    Kind kind;
    // kPrimitive: the primitive, its vertex layout, its vertices and the pipeline it is drawn with.
    GXPrimitive primitive;
    GXVtxFmt fmt;
    GXAttrType vtxDesc[GX_VA_MAX_ATTR];
    GXVtxAttrFmtState attrFmt[GX_VA_MAX_ATTR];
    std::vector<GXRecordVertex> vertices;
    GXPipelineState pipeline;
    // kDisplayListCall
    void const* list;
    u32 listSize;
    // kTextureLoad
    GXTexMapID map;
    GXTexObj texture;
    // kDisplayCopy, kTextureCopy
    void* dest;
    u16 copySrc[4];
    GXTexFmt copyFormat;
    bool clear;
};

GXState const& GXStandInGetState();
// The record is off until a test turns it on; turning it on or off empties it.
void GXStandInSetRecording(bool on);
std::vector<GXRecordEntry> const& GXStandInGetRecord();
// Caller errors met so far (bad index, missing array or texture, stage counts beyond the hardware's,
// non-finite vertices, copies into null or too small buffers), each also sent to OSReport.
u32 GXStandInErrorCount();
// Calls made so far to the state and texture calls (all but the synchronising calls, the vertex
// stream, display lists and copies).
u32 GXStandInStateCallCount();
// Embedded frame buffer contents (colour as R, G, B, A; depth 24-bit), for tests.
GXColor GXStandInReadPixel(u32 x, u32 y);
u32 GXStandInReadDepth(u32 x, u32 y);
// Back to the state after GXInit, with an empty record and error count.
void GXStandInReset();
