#pragma once
// Console graphics library on Linux. Every call sets mirrored state that tests can read
// (GXStandInGetState), draws are resolved into host vertices, optionally listed in a draw record,
// and drawn by a deterministic software rasteriser into the embedded frame buffer. Copies write the
// external frame buffer (2 bytes a pixel, Y U Y V for each pair of pixels) and textures in the
// console's tiled big-endian texel layouts. Vertex arrays and indices are in host byte order.
// Caller errors are clamped or skipped and counted (GXStandInErrorCount), never a crash.
#include "console/GXEnum.h"
#include "console/MTX.h"

struct GXColor
{
    u8 r;
    u8 g;
    u8 b;
    u8 a;
};

struct GXFifoObj
{
    void* base;
    u32 size;
};

// A texture object: plain data the caller owns; nothing is read from the image until it is drawn.
struct GXTexObj
{
    void const* image;
    u16 width;
    u16 height;
    GXTexFmt format;
    GXTexWrapMode wrapS;
    GXTexWrapMode wrapT;
    u8 mipmap;
    GXTexFilter minFilter;
    GXTexFilter magFilter;
    f32 minLod;
    f32 maxLod;
    f32 lodBias;
    u8 biasClamp; // a bias never takes the level of detail below the footprint's shorter side
    u8 edgeLod;
    GXAnisotropy aniso;
};

struct GXLightObj
{
    GXColor color;
    f32 pos[3];
    f32 dir[3];
    f32 a[3]; // angle attenuation
    f32 k[3]; // distance attenuation
};

struct GXRenderModeObj
{
    u32 viTVmode;
    u16 fbWidth;
    u16 efbHeight;
    u16 xfbHeight;
    u16 viXOrigin;
    u16 viYOrigin;
    u16 viWidth;
    u16 viHeight;
    u32 xFBmode;
    u8 field_rendering;
    u8 aa;
    u8 sample_pattern[12][2];
    u8 vfilter[7];
};

using Mtx23 = f32[2][3];

// ---- command stream and synchronisation ----
GXFifoObj* GXInit(void* base, u32 size);
void GXFlush();
// Waits until everything sent is drawn (GXSetDrawDone, then GXWaitDrawDone).
void GXDrawDone();
// A draw-done mark after what is sent so far; waiting for the last mark leaves what was sent after it
// being drawn.
void GXSetDrawDone();
void GXWaitDrawDone();
void GXPixModeSync();
void GXInvalidateVtxCache();
void GXInvalidateTexAll();

// ---- pixel engine, viewport, copies ----
void GXSetPixelFmt(GXPixelFmt pixelFmt, GXZFmt16 zFmt);
void GXSetDither(BOOL dither);
void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ);
void GXSetScissor(u32 left, u32 top, u32 width, u32 height);
void GXSetScissorBoxOffset(s32 xOffset, s32 yOffset);
void GXSetCopyClear(GXColor color, u32 z);
void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height);
void GXSetDispCopyDst(u16 width, u16 height);
f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight);
// Returns the number of external frame-buffer lines the copy writes.
u32 GXSetDispCopyYScale(f32 yScale);
void GXSetCopyFilter(BOOL aa, u8 const samplePattern[12][2], BOOL verticalFilter, u8 const vfilter[7]);
void GXSetDispCopyGamma(GXGamma gamma);
void GXSetCopyClamp(u32 clamp);
void GXCopyDisp(void* dest, BOOL clear);
void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height);
void GXSetTexCopyDst(u16 width, u16 height, GXTexFmt format, BOOL mipmap);
void GXCopyTex(void* dest, BOOL clear);

// ---- geometry ----
void GXLoadPosMtxImm(Mtx const m, u32 id);
void GXLoadNrmMtxImm(Mtx const m, u32 id);
void GXSetCurrentMtx(u32 id);
void GXLoadTexMtxImm(f32 const m[][4], u32 id, GXTexMtxType type);
void GXSetProjection(Mtx44 const m, GXProjectionType type);
void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attr, GXAttrType type);
void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt count, GXCompType type, u8 frac);
void GXSetArray(GXAttr attr, void const* base, u8 stride);
void GXBegin(GXPrimitive primitive, GXVtxFmt fmt, u16 vertexCount);
void GXEnd();
void GXDrawSphere(u8 numMajor, u8 numMinor);

// Vertex data written between GXBegin and GXEnd, attribute by attribute in the hardware's order
// (matrix indices, position, normal, colours, texture coordinates).
void GXPosition3f32(f32 x, f32 y, f32 z);
void GXPosition2f32(f32 x, f32 y);
void GXPosition3s16(s16 x, s16 y, s16 z);
void GXPosition1x16(u16 index);
void GXPosition1x8(u8 index);
void GXNormal3f32(f32 x, f32 y, f32 z);
void GXNormal1x16(u16 index);
void GXColor4u8(u8 r, u8 g, u8 b, u8 a);
void GXColor1u32(u32 rgba);
void GXColor1x16(u16 index);
void GXTexCoord2f32(f32 s, f32 t);
void GXTexCoord2s16(s16 s, s16 t);
void GXTexCoord1x16(u16 index);
void GXMatrixIndex1x8(u8 index);

// ---- display lists ----
// Calls between begin and end are written into the buffer (32-byte aligned, size a multiple of
// 32) instead of drawn. End returns the size written, 0 when the buffer overflowed.
void GXBeginDisplayList(void* list, u32 size);
u32 GXEndDisplayList();
void GXCallDisplayList(void const* list, u32 size);

// ---- write-gather pipe ----
// Writes to GXWGFifo go to the command stream, or into memory while the pipe is redirected.
struct GXWGPipe
{
    template <typename T> struct Port
    {
        void operator=(T value) const;
    };
    Port<::u8> u8;
    Port<::s8> s8;
    Port<::u16> u16;
    Port<::s16> s16;
    Port<::u32> u32;
    Port<::f32> f32;
};
extern GXWGPipe const GXWGFifo;
GXWGPipe const* GXRedirectWriteGatherPipe(void* dest);
void GXRestoreWriteGatherPipe();

// ---- textures ----
void GXInitTexObj(GXTexObj* obj, void const* image, u16 width, u16 height, GXTexFmt format,
                  GXTexWrapMode wrapS, GXTexWrapMode wrapT, u8 mipmap);
// The level of detail is log2 of the texel footprint plus the bias, kept within min and max LOD;
// up to 0 the mag filter applies, beyond it the min filter. Edge LOD and anisotropy are kept in the
// object but draw as off.
void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod,
                     f32 lodBias, u8 biasClamp, u8 edgeLod, GXAnisotropy aniso);
void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT);
void GXLoadTexObj(GXTexObj const* obj, GXTexMapID map);
// Bytes of a texture of that size and format, with levels 0..maxLod when mipmap.
u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, u8 mipmap, u8 maxLod);

// ---- lights and colour channels ----
void GXInitLightColor(GXLightObj* light, GXColor color);
void GXInitLightPos(GXLightObj* light, f32 x, f32 y, f32 z);
void GXInitLightDir(GXLightObj* light, f32 nx, f32 ny, f32 nz);
void GXInitLightAttnK(GXLightObj* light, f32 k0, f32 k1, f32 k2);
void GXInitLightAttnA(GXLightObj* light, f32 a0, f32 a1, f32 a2);
void GXInitLightSpot(GXLightObj* light, f32 cutoffDegrees, GXSpotFn fn);
void GXLoadLightObjImm(GXLightObj const* light, GXLightID id);
void GXSetNumChans(u8 count);
void GXSetChanCtrl(GXChannelID chan, BOOL enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn);
void GXSetChanAmbColor(GXChannelID chan, GXColor color);
void GXSetChanMatColor(GXChannelID chan, GXColor color);

// ---- texture coordinate generation ----
void GXSetNumTexGens(u8 count);
void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx, BOOL normalize,
                       u32 postMtx);
void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx);

// ---- indirect stages ----
void GXSetNumIndStages(u8 count);
void GXSetIndTexOrder(GXIndTexStageID stage, GXTexCoordID coord, GXTexMapID map);
void GXSetIndTexCoordScale(GXIndTexStageID stage, GXIndTexScale scaleS, GXIndTexScale scaleT);
void GXSetIndTexMtx(GXIndTexMtxID id, Mtx23 const offset, s8 scaleExp);
void GXSetTevIndirect(GXTevStageID tevStage, GXIndTexStageID indStage, GXIndTexFormat format,
                      GXIndTexBiasSel biasSel, GXIndTexMtxID matrix, GXIndTexWrap wrapS, GXIndTexWrap wrapT,
                      BOOL addPrev, BOOL utcLod, GXIndTexAlphaSel alphaSel);
void GXSetTevIndWarp(GXTevStageID tevStage, GXIndTexStageID indStage, BOOL signedOffsets, BOOL replaceMode,
                     GXIndTexMtxID matrix);
void GXSetTevIndRepeat(GXTevStageID tevStage);
void GXSetTevDirect(GXTevStageID tevStage);

// ---- TEV ----
void GXSetNumTevStages(u8 count);
void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID color);
void GXSetTevOp(GXTevStageID stage, GXTevMode mode);
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);
void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, BOOL clamp,
                     GXTevRegID out);
void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, BOOL clamp,
                     GXTevRegID out);
void GXSetTevColor(GXTevRegID reg, GXColor color);
void GXSetTevKColor(GXTevKColorID id, GXColor color);
void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel);
void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel);
void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel);
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a);

// ---- blending, alpha compare, depth, culling ----
void GXSetBlendMode(GXBlendMode type, GXBlendFactor srcFactor, GXBlendFactor dstFactor, GXLogicOp op);
void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1);
void GXSetZMode(BOOL compareEnable, GXCompare func, BOOL updateEnable);
void GXSetZCompLoc(BOOL beforeTexture);
void GXSetColorUpdate(BOOL enable);
void GXSetAlphaUpdate(BOOL enable);
void GXSetCullMode(GXCullMode mode);
