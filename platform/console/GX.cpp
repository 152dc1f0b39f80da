// State calls of the graphics stand-in: each sets its part of the mirror; values out of the
// hardware's range are clamped or ignored and counted as caller errors.
#include "console/GXContext.h"
#include "console/GXDrawQueue.h"
#include "console/OS.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Hands out the state for writing and raises stateRevision each time, so a caller that compares
// revisions can tell that something may have changed. It counts accesses and not calls:
// GXSetPixelFmt raises it by two, and reading a field through here raises it as well. Use
// gxContext().state for reads that should leave no mark.
GXState& state()
{
    GXContext& context = gxContext();
    ++context.stateRevision;
    return context.state;
}

// Reaches the pipeline through state(), so each write to a pipeline field also raises the
// revision.
GXPipelineState& pipeline()
{
    return state().pipeline;
}

// Every state call counts itself, so that tests can see what a commit costs.
void countCall()
{
    // A function built from others counts itself and each call it forwards to. GXSetTevOp with a
    // known mode adds five: its own, two for the inputs and two for the operations.
    ++gxContext().stateCalls;
}

// An index below limit, or a counted error.
bool inRange(u32 index, u32 limit, char const* what)
{
    // The index is unsigned, so a negative value converted on the way in becomes a huge one and
    // fails this same test; no separate check against zero is needed.
    if (index < limit)
    {
        return true;
    }
    gxError(what);
    return false;
}

// Returns a usable count in every case, and reports an error when it had to change it. With limits
// 1 and 16, a count of 0 becomes 1 and 17 becomes 16.
u8 clampedCount(u8 count, u8 lowest, u8 highest, char const* what)
{
    if (count < lowest || count > highest)
    {
        gxError(what);
        return std::clamp(count, lowest, highest);
    }
    return count;
}

// Fills matrix memory with 3x4 identities laid end to end. The row number is taken modulo 3, so
// row 4 is the middle row of the second matrix and gets its 1 in column 1. Column 3 never matches,
// which leaves every translation at zero.
void setIdentityRows(f32 (*rows)[4], int count)
{
    for (int row = 0; row < count; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            rows[row][col] = (row % 3) == col ? 1.0f : 0.0f;
        }
    }
}

void resetPipeline(GXPipelineState& p)
{
    // This must come first: it clears the whole structure, and the lines below set just the fields
    // whose default differs. A field not named below, such as numIndStages or a stage's indirect
    // settings, keeps what this line gives it.
    p = {};
    p.numChans = 0;
    for (GXChanState& chan : p.chans)
    {
        chan = {false, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE};
    }
    p.ambColor[0] = p.ambColor[1] = {0, 0, 0, 255};
    p.matColor[0] = p.matColor[1] = {255, 255, 255, 255};
    p.numTexGens = 1;
    for (u32 i = 0; i < GX_MAX_TEXCOORD; ++i)
    {
        // Coordinate i starts as a plain copy of vertex texture coordinate i. The addition relies
        // on the GX_TG_TEX values being consecutive.
        p.texGens[i] = {GX_TG_MTX2x4, static_cast<GXTexGenSrc>(GX_TG_TEX0 + i), GX_IDENTITY, false,
                        GX_PTIDENTITY};
    }
    for (GXIndStageState& stage : p.indStages)
    {
        stage = {GX_TEXCOORD0, GX_TEXMAP0, GX_ITS_1, GX_ITS_1};
    }
    for (GXIndMtxState& mtx : p.indMtx)
    {
        // The matrix is scaled by two to the power of the exponent, so 0.5 with exponent 1 acts as
        // 0.5 x 2 = 1 on both axes.
        mtx = {{{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}}, 1};
    }
    p.numTevStages = 1;
    for (GXTevStageState& stage : p.tev)
    {
        stage.coord = GX_TEXCOORD_NULL;
        stage.map = GX_TEXMAP_NULL;
        stage.channel = GX_COLOR0A0;
        stage.colorIn[0] = stage.colorIn[1] = stage.colorIn[2] = GX_CC_ZERO;
        // A stage computes d + (1 - c) * a + c * b. With a, b and c at zero only d is left, so by
        // default each stage puts out the rasterised colour, and its alpha likewise.
        stage.colorIn[3] = GX_CC_RASC;
        stage.alphaIn[0] = stage.alphaIn[1] = stage.alphaIn[2] = GX_CA_ZERO;
        stage.alphaIn[3] = GX_CA_RASA;
        stage.colorOp = stage.alphaOp = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV};
        stage.kcolorSel = GX_TEV_KCSEL_1;
        stage.kalphaSel = GX_TEV_KASEL_1;
        stage.rasSwap = stage.texSwap = GX_TEV_SWAP0;
    }
    std::fill(std::begin(p.tevRegs), std::end(p.tevRegs), GXColor{255, 255, 255, 255});
    std::fill(std::begin(p.konst), std::end(p.konst), GXColor{255, 255, 255, 255});
    for (u32 table = 0; table < GX_MAX_TEVSWAP; ++table)
    {
        // For table 2 the colour channels 0, 1 and 2 all get 2 - 1 = 1, which is green, while
        // channel 3 stays alpha.
        for (u32 channel = 0; channel < 4; ++channel)
        {
            // Table 0 keeps the channels; tables 1-3 spread red, green or blue over the colour.
            p.swapTable[table][channel] =
                static_cast<GXTevColorChan>(table == 0 || channel == 3 ? channel : table - 1);
        }
    }
    p.blendType = GX_BM_BLEND;
    p.blendSrc = GX_BL_SRCALPHA;
    p.blendDst = GX_BL_INVSRCALPHA;
    p.logicOp = GX_LO_CLEAR;
    // Both comparisons pass for any alpha, so the alpha test drops no pixel and the reference
    // values do not matter until GXSetAlphaCompare changes the functions.
    p.alphaComp0 = p.alphaComp1 = GX_ALWAYS;
    p.alphaOp = GX_AOP_AND;
    p.zEnable = true;
    p.zFunc = GX_LEQUAL;
    p.zUpdate = true;
    p.zBeforeTexture = true;
    p.colorUpdate = true;
    p.alphaUpdate = true;
    p.cullMode = GX_CULL_BACK;
}

// Gives each attribute of each vertex format a full-precision default: RGBA8 for the two colours,
// floats without fraction bits for the rest.
void resetVertexFormats(GXState& s)
{
    for (auto& fmt : s.vtxFmt)
    {
        for (u32 attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
        {
            bool const colour = attr == GX_VA_CLR0 || attr == GX_VA_CLR1;
            // GX_POS_XYZ is the fallback count for everything that is not a colour; texture
            // coordinates and normals are then corrected below, so those tests have to come after
            // this line.
            fmt[attr] = {colour ? GX_CLR_RGBA : GX_POS_XYZ, colour ? GX_RGBA8 : GX_F32, 0};
            if (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7)
            {
                fmt[attr].count = GX_TEX_ST;
            }
            if (attr == GX_VA_NRM)
            {
                fmt[attr].count = GX_NRM_XYZ;
            }
        }
    }
}
} // namespace

// Writes defaults straight into the structure it is given. It does not go through state(), so it
// raises no revision by itself; a caller resetting the live state has to see to that.
void gxResetState(GXState& s)
{
    s = {};
    s.pixelFmt = GX_PF_RGB8_Z24;
    s.dither = true;
    std::copy_n(std::begin({0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 1.0f}), 6, s.viewport);
    std::copy_n(std::begin({0u, 0u, 640u, 480u}), 4, s.scissor);
    s.clearColor = {64, 64, 64, 255};
    // The largest 24-bit depth, which is the far end of the range that GXSetCopyClear masks to.
    s.clearZ = 0xFFFFFF;
    std::copy_n(std::begin({u16{0}, u16{0}, u16{640}, u16{480}}), 4, s.dispCopySrc);
    s.dispCopyDst[0] = 640;
    s.dispCopyDst[1] = 480;
    s.yScale = 1.0f;
    std::memset(s.samplePattern, 6, sizeof(s.samplePattern));
    s.verticalFilter = true;
    // The weights add up to 21 + 22 + 21 = 64, and the outer four are zero, so only the middle
    // three lines contribute.
    std::copy_n(std::begin({u8{0}, u8{0}, u8{21}, u8{22}, u8{21}, u8{0}, u8{0}}), 7, s.vfilter);
    s.copyClamp = GX_CLAMP_TOP | GX_CLAMP_BOTTOM;
    std::copy_n(std::begin({u16{0}, u16{0}, u16{640}, u16{480}}), 4, s.texCopySrc);
    s.texCopyFormat = GX_TF_RGBA8;
    // 63 rows make 21 matrices of three rows. Position and texture matrices share this memory and
    // are addressed by row, so the rows that GX_IDENTITY names must hold an identity before the
    // default texture generators can use them.
    setIdentityRows(s.posMtx, 63);
    setIdentityRows(s.postMtx, 63);
    for (auto& nrm : s.nrmMtx)
    {
        for (int row = 0; row < 3; ++row)
        {
            for (int col = 0; col < 3; ++col)
            {
                nrm[row][col] = row == col ? 1.0f : 0.0f;
            }
        }
    }
    s.currentMtx = GX_PNMTX0;
    // The structure was cleared at the top, so setting the diagonal is enough to make an identity.
    for (int i = 0; i < 4; ++i)
    {
        s.projection[i][i] = 1.0f;
    }
    s.projectionType = GX_ORTHOGRAPHIC;
    resetVertexFormats(s);
    for (GXLightObj& light : s.lights)
    {
        // Both attenuation triples are 1, 0, 0: a constant factor of 1, so a default light fades
        // neither with angle nor with distance.
        light = {{0, 0, 0, 255}, {0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {1, 0, 0}};
    }
    resetPipeline(s.pipeline);
}

// The returned object is static: the pointer stays valid for the whole run, and a second call
// overwrites the same object and returns the same address. The base and size are just recorded
// here; the buffer itself is not written.
GXFifoObj* GXInit(void* base, u32 size)
{
    countCall();
    static GXFifoObj fifo;
    fifo = {base, size};
    GXStandInReset();
    return &fifo;
}

// This call and the three draw-done calls below go straight to the draw queue. They change no
// graphics state, so they neither count as state calls nor raise the revision.
void GXFlush()
{
    gxDrawQueue().flush();
}

void GXDrawDone()
{
    gxDrawQueue().finish();
}

void GXSetDrawDone()
{
    gxDrawQueue().setDrawDone();
}

void GXWaitDrawDone()
{
    gxDrawQueue().waitDrawDone();
}

// Has nothing to do here and, unlike GXInvalidateTexAll, is not counted as a state call.
void GXPixModeSync() {}
void GXInvalidateVtxCache() {}

// Acts on the texture store alone and leaves the revision as it was; the texture objects already
// loaded into the maps stay loaded.
void GXInvalidateTexAll()
{
    countCall();
    gxContext().textures.invalidateAll();
}

void GXSetPixelFmt(GXPixelFmt pixelFmt, GXZFmt16 zFmt)
{
    countCall();
    state().pixelFmt = pixelFmt;
    state().zFmt = zFmt;
}

void GXSetDither(BOOL dither)
{
    countCall();
    state().dither = dither != 0;
}

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ)
{
    countCall();
    f32 const values[6] = {left, top, width, height, nearZ, farZ};
    // One NaN or infinity among the six values drops the whole call. The check comes before the
    // copy, so the previous viewport survives complete and is never half replaced.
    if (!std::all_of(std::begin(values), std::end(values), [](f32 v) { return std::isfinite(v); }))
    {
        gxError("GXSetViewport: non-finite value ignored");
        return;
    }
    std::copy_n(values, 6, state().viewport);
}

void GXSetScissor(u32 left, u32 top, u32 width, u32 height)
{
    countCall();
    u32 const values[4] = {left, top, width, height};
    std::copy_n(values, 4, state().scissor);
}

void GXSetScissorBoxOffset(s32 xOffset, s32 yOffset)
{
    countCall();
    state().scissorOffset[0] = xOffset;
    state().scissorOffset[1] = yOffset;
}

void GXSetCopyClear(GXColor color, u32 z)
{
    countCall();
    state().clearColor = color;
    // Only the low 24 bits are kept: 0x1000005 is stored as 5.
    state().clearZ = z & 0xFFFFFF;
}

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height)
{
    countCall();
    u16 const values[4] = {left, top, width, height};
    std::copy_n(values, 4, state().dispCopySrc);
}

void GXSetDispCopyDst(u16 width, u16 height)
{
    countCall();
    state().dispCopyDst[0] = width;
    state().dispCopyDst[1] = height;
}

f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight)
{
    countCall();
    // A height of zero gives a scale of 1 instead of a division by zero. For 480 lines shown on
    // 528 the result is 528 / 480 = 1.1.
    return efbHeight == 0 ? 1.0f : static_cast<f32>(xfbHeight) / static_cast<f32>(efbHeight);
}

// Returns the number of output lines for the current copy source, rounded to nearest, so
// GXSetDispCopySrc has to be called first. With a source height of 480 and a scale of 1.1, 528 +
// 0.5 is cut to 528.
u32 GXSetDispCopyYScale(f32 yScale)
{
    countCall();
    // Written as a negated range test so that NaN, which fails every comparison, also lands in the
    // error branch.
    if (!(yScale >= 1.0f && yScale <= 256.0f))
    {
        gxError("GXSetDispCopyYScale: scale outside 1..256 clamped");
        // std::clamp would pass NaN through, hence the finite check. A scale of 0.5 becomes 1 and
        // 300 becomes 256, but infinity becomes 1 and not 256.
        yScale = std::isfinite(yScale) ? std::clamp(yScale, 1.0f, 256.0f) : 1.0f;
    }
    state().yScale = yScale;
    return static_cast<u32>(state().dispCopySrc[3] * yScale + 0.5f);
}

void GXSetCopyFilter(BOOL aa, u8 const samplePattern[12][2], BOOL verticalFilter, u8 const vfilter[7])
{
    countCall();
    state().aa = aa != 0;
    // A null pattern keeps the one set before, whatever the aa flag says.
    if (samplePattern != nullptr)
    {
        std::memcpy(state().samplePattern, samplePattern, sizeof(state().samplePattern));
    }
    // A null weight table switches the filter off, so the copy below runs only with a real table.
    // With the filter off, the old weights stay stored.
    state().verticalFilter = verticalFilter != 0 && vfilter != nullptr;
    if (state().verticalFilter)
    {
        std::memcpy(state().vfilter, vfilter, sizeof(state().vfilter));
    }
}

void GXSetDispCopyGamma(GXGamma gamma)
{
    countCall();
    state().gamma = gamma;
}

void GXSetCopyClamp(u32 clamp)
{
    countCall();
    state().copyClamp = clamp;
}

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height)
{
    countCall();
    u16 const values[4] = {left, top, width, height};
    std::copy_n(values, 4, state().texCopySrc);
}

void GXSetTexCopyDst(u16 width, u16 height, GXTexFmt format, BOOL mipmap)
{
    countCall();
    state().texCopyDst[0] = width;
    state().texCopyDst[1] = height;
    state().texCopyFormat = format;
    state().texCopyMipmap = mipmap != 0;
}

// ---- matrices ----

void GXLoadPosMtxImm(Mtx const m, u32 id)
{
    countCall();
    // The id is a row number, not a matrix number: matrix n starts at row 3n, and the copy fills
    // three rows from there.
    if (inRange(id, GX_PNMTX9 + 1, "GXLoadPosMtxImm: matrix id out of range"))
    {
        std::memcpy(state().posMtx[id], m, sizeof(Mtx));
    }
}

// Takes the rotation and scale part of a 3x4 matrix and leaves out its translation, which has no
// meaning for a normal. The rows differ in length, four against three values, so the elements are
// copied one by one.
void GXLoadNrmMtxImm(Mtx const m, u32 id)
{
    countCall();
    if (!inRange(id, GX_PNMTX9 + 1, "GXLoadNrmMtxImm: matrix id out of range"))
    {
        return;
    }
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            // Normal matrices are stored by number while ids are rows, so the id is divided by
            // three: row 27 is slot 9.
            state().nrmMtx[id / 3][row][col] = m[row][col];
        }
    }
}

void GXSetCurrentMtx(u32 id)
{
    countCall();
    if (inRange(id, GX_PNMTX9 + 1, "GXSetCurrentMtx: matrix id out of range"))
    {
        state().currentMtx = id;
    }
}

// Serves two separate memories: post-transform matrices, stored relative to GX_PTTEXMTX0, and
// ordinary texture matrices, which sit in the position matrix memory under their own row number.
void GXLoadTexMtxImm(f32 const m[][4], u32 id, GXTexMtxType type)
{
    countCall();
    // Decides how much is read from m: two rows or 32 bytes for GX_MTX2x4, three rows or 48 bytes
    // for any other type. The caller's array must hold that many.
    u32 const rows = type == GX_MTX2x4 ? 2 : 3;
    if (id >= GX_PTTEXMTX0 && id <= GX_PTTEXMTX19)
    {
        std::memcpy(state().postMtx[id - GX_PTTEXMTX0], m, rows * sizeof(f32[4]));
    }
    else if (id >= GX_TEXMTX0 && id <= GX_TEXMTX9)
    {
        std::memcpy(state().posMtx[id], m, rows * sizeof(f32[4]));
        if (rows == 2)
        {
            // A 2x4 matrix yields q = 1.
            f32 const last[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(state().posMtx[id + 2], last, sizeof(last));
        }
    }
    else
    {
        gxError("GXLoadTexMtxImm: matrix id out of range");
    }
}

void GXSetProjection(Mtx44 const m, GXProjectionType type)
{
    countCall();
    std::memcpy(state().projection, m, sizeof(Mtx44));
    state().projectionType = type;
}

// ---- vertex layout ----

void GXClearVtxDesc()
{
    countCall();
    // Only the choice of attributes is cleared. Formats from GXSetVtxAttrFmt and arrays from
    // GXSetArray stay, so a new layout can reuse them.
    std::fill(std::begin(state().vtxDesc), std::end(state().vtxDesc), GX_NONE);
}

void GXSetVtxDesc(GXAttr attr, GXAttrType type)
{
    countCall();
    if (inRange(attr, GX_VA_MAX_ATTR, "GXSetVtxDesc: attribute out of range"))
    {
        state().vtxDesc[attr] = type;
    }
}

void GXSetVtxAttrFmt(GXVtxFmt fmt, GXAttr attr, GXCompCnt count, GXCompType type, u8 frac)
{
    countCall();
    // The second test is skipped when the first fails, so a call with two bad arguments counts one
    // error.
    if (inRange(fmt, GX_MAX_VTXFMT, "GXSetVtxAttrFmt: format out of range") &&
        inRange(attr, GX_VA_MAX_ATTR, "GXSetVtxAttrFmt: attribute out of range"))
    {
        state().vtxFmt[fmt][attr] = {count, type, frac};
    }
}

void GXSetArray(GXAttr attr, void const* base, u8 stride)
{
    countCall();
    if (inRange(attr, GX_VA_MAX_ATTR, "GXSetArray: attribute out of range"))
    {
        // Stores the address and stride without copying the vertex data, so the array must stay
        // alive and in place for as long as draws may read it.
        state().arrays[attr] = {base, stride};
    }
}

// ---- textures ----

void GXInitTexObj(GXTexObj* obj, void const* image, u16 width, u16 height, GXTexFmt format,
                  GXTexWrapMode wrapS, GXTexWrapMode wrapT, u8 mipmap)
{
    // All fields of the object are rewritten below, filters and level of detail included.
    // GXInitTexObjLOD and GXInitTexObjWrapMode therefore have to come after this call, or their
    // settings are lost.
    countCall();
    // A mipmapped texture reaches down to 1 x 1 unless its level-of-detail range says otherwise.
    GXTexFilter const minFilter = mipmap != 0 ? GX_LIN_MIP_LIN : GX_LINEAR;
    // The bit width less one is the base-2 logarithm of the longer side, rounded down. For 256 x
    // 64 that is 9 - 1 = 8, giving levels 0 to 8, the last being 1 x 1.
    f32 const maxLod =
        mipmap != 0 ? static_cast<f32>(std::bit_width(std::max<u32>(width, height)) - 1) : 0.0f;
    *obj = {image,     width, height, format, wrapS, wrapT,   mipmap,    minFilter,
            GX_LINEAR, 0.0f,  maxLod, 0.0f,   0,     GX_TRUE, GX_ANISO_1};
    // Room for every level its level of detail may later ask for, so that drawing takes none.
    gxContext().textures.prepare(*obj);
}

// Changes the caller's object only. A map loaded earlier holds its own copy, so the object must be
// loaded again before the new settings count.
void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, f32 minLod, f32 maxLod,
                     f32 lodBias, u8 biasClamp, u8 edgeLod, GXAnisotropy aniso)
{
    countCall();
    obj->minFilter = minFilter;
    obj->magFilter = magFilter;
    obj->minLod = minLod;
    obj->maxLod = maxLod;
    obj->lodBias = lodBias;
    obj->biasClamp = biasClamp;
    obj->edgeLod = edgeLod;
    obj->aniso = aniso;
}

void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT)
{
    countCall();
    obj->wrapS = wrapS;
    obj->wrapT = wrapT;
}

void GXLoadTexObj(GXTexObj const* obj, GXTexMapID map)
{
    countCall();
    if (!inRange(map, GX_MAX_TEXMAP, "GXLoadTexObj: texture map out of range"))
    {
        return;
    }
    // The object is copied, so the caller may change or discard it afterwards; the image it points
    // to is not copied here.
    state().texMaps[map] = *obj;
    state().texMapLoaded[map] = true;
    GXContext& context = gxContext();
    // While recording, each accepted load is also appended with its own copy of the object, so the
    // record keeps the order of loads even when a map is loaded several times. A refused map has
    // already returned and leaves no entry.
    if (context.recording)
    {
        GXRecordEntry& entry = context.record.emplace_back();
        entry.kind = GXRecordEntry::kTextureLoad;
        entry.map = map;
        entry.texture = *obj;
    }
}

// ---- lights and channels ----

void GXInitLightColor(GXLightObj* light, GXColor color)
{
    countCall();
    light->color = color;
}

// As with the other GXInitLight calls, this fills the caller's object; the state sees it once
// GXLoadLightObjImm copies it into a slot.
void GXInitLightPos(GXLightObj* light, f32 x, f32 y, f32 z)
{
    countCall();
    light->pos[0] = x;
    light->pos[1] = y;
    light->pos[2] = z;
}

void GXInitLightDir(GXLightObj* light, f32 nx, f32 ny, f32 nz)
{
    countCall();
    light->dir[0] = nx;
    light->dir[1] = ny;
    light->dir[2] = nz;
}

void GXInitLightAttnK(GXLightObj* light, f32 k0, f32 k1, f32 k2)
{
    countCall();
    light->k[0] = k0;
    light->k[1] = k1;
    light->k[2] = k2;
}

void GXInitLightAttnA(GXLightObj* light, f32 a0, f32 a1, f32 a2)
{
    countCall();
    light->a[0] = a0;
    light->a[1] = a1;
    light->a[2] = a2;
}

// Turns a cutoff angle into the polynomial a0 + a1 * x + a2 * x * x, where x is the cosine of the
// angle off the light's axis. At 60 degrees cr is 0.5, so GX_SP_COS gives -1 + 2x: 0 at the cutoff
// and 1 on the axis.
void GXInitLightSpot(GXLightObj* light, f32 cutoffDegrees, GXSpotFn fn)
{
    countCall();
    // The negated test also catches NaN. Zero has to be excluded because its cosine is 1, which
    // would make 1 - cr and d zero, and both are divisors below. GX_SP_OFF ends in the default
    // branch with a constant 1.
    if (!(cutoffDegrees > 0.0f && cutoffDegrees <= 90.0f))
    {
        fn = GX_SP_OFF;
    }
    f32 const cr = std::cos(cutoffDegrees * 3.14159265f / 180.0f);
    f32 const d = (1.0f - cr) * (1.0f - cr);
    f32 a[3] = {1.0f, 0.0f, 0.0f};
    switch (fn)
    {
    case GX_SP_FLAT:
        // A very steep line through zero at the cutoff, 1000 * (x - cr), which looks like a hard
        // edge once the result is limited to 1.
        a[0] = -1000.0f * cr;
        a[1] = 1000.0f;
        break;
    case GX_SP_COS:
        a[0] = -cr / (1.0f - cr);
        a[1] = 1.0f / (1.0f - cr);
        break;
    case GX_SP_COS2:
        a[1] = -cr / (1.0f - cr);
        a[2] = 1.0f / (1.0f - cr);
        a[0] = 0.0f;
        break;
    case GX_SP_SHARP:
        // Equals 1 - (1 - x)² / d. At 60 degrees the terms are -3, 8 and -4, giving 0 at x = 0.5
        // and 1 at x = 1.
        a[0] = cr * (cr - 2.0f) / d;
        a[1] = 2.0f / d;
        a[2] = -1.0f / d;
        break;
    case GX_SP_RING1:
        // Equals 4 * (x - cr) * (1 - x) / d: zero on the axis and at the cutoff, and 1 halfway
        // between. At 60 degrees the terms are -8, 24 and -16, which give 1 at x = 0.75.
        a[0] = -4.0f * cr / d;
        a[1] = 4.0f * (1.0f + cr) / d;
        a[2] = -4.0f / d;
        break;
    case GX_SP_RING2:
        // Equals 1 - 2 * (x - cr)² / d, so this ring is brightest at the cutoff itself and falls
        // off to both sides.
        a[0] = 1.0f - 2.0f * cr * cr / d;
        a[1] = 4.0f * cr / d;
        a[2] = -2.0f / d;
        break;
    default:
        break;
    }
    GXInitLightAttnA(light, a[0], a[1], a[2]);
}

void GXLoadLightObjImm(GXLightObj const* light, GXLightID id)
{
    countCall();
    // The id is one bit; its position is the light's slot.
    if (id == 0 || (id & (id - 1)) != 0 || id > GX_LIGHT7)
    {
        gxError("GXLoadLightObjImm: not a single light");
        return;
    }
    // An id of 8 has three zero bits below its set bit and so goes to slot 3.
    state().lights[std::countr_zero(static_cast<u32>(id))] = *light;
}

void GXSetNumChans(u8 count)
{
    countCall();
    pipeline().numChans = clampedCount(count, 0, 2, "GXSetNumChans: more than 2 channels");
}

void GXSetChanCtrl(GXChannelID chan, BOOL enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffFn, GXAttnFn attnFn)
{
    countCall();
    GXChanState const control{enable != 0, ambSrc, matSrc, lightMask & 0xFF, diffFn, attnFn};
    switch (chan)
    {
    case GX_COLOR0A0:
    case GX_COLOR1A1:
        // The slots run colour 0, colour 1, alpha 0, alpha 1. A combined channel therefore writes
        // two of them, two apart: GX_COLOR1A1 sets slots 1 and 3.
        pipeline().chans[chan - GX_COLOR0A0] = control;
        pipeline().chans[chan - GX_COLOR0A0 + 2] = control;
        break;
    case GX_COLOR0:
    case GX_COLOR1:
    case GX_ALPHA0:
    case GX_ALPHA1:
        pipeline().chans[chan] = control;
        break;
    default:
        gxError("GXSetChanCtrl: not a colour channel");
        break;
    }
}

namespace
{
// Colour registers of channel 0 or 1; a colour channel sets red, green and blue, an alpha channel
// alpha, both channels all four.
void setChannelColor(GXColor (&colors)[2], GXChannelID chan, GXColor color)
{
    if (chan == GX_COLOR0 || chan == GX_COLOR1)
    {
        GXColor& target = colors[chan - GX_COLOR0];
        // Keeps the stored alpha, so a colour channel and its alpha channel can be set in either
        // order.
        target = {color.r, color.g, color.b, target.a};
    }
    else if (chan == GX_ALPHA0 || chan == GX_ALPHA1)
    {
        colors[chan - GX_ALPHA0].a = color.a;
    }
    else if (chan == GX_COLOR0A0 || chan == GX_COLOR1A1)
    {
        colors[chan - GX_COLOR0A0] = color;
    }
    else
    {
        gxError("channel colour: not a colour channel");
    }
}
} // namespace

void GXSetChanAmbColor(GXChannelID chan, GXColor color)
{
    countCall();
    setChannelColor(pipeline().ambColor, chan, color);
}

void GXSetChanMatColor(GXChannelID chan, GXColor color)
{
    countCall();
    setChannelColor(pipeline().matColor, chan, color);
}

// ---- texture coordinate generation ----

void GXSetNumTexGens(u8 count)
{
    countCall();
    pipeline().numTexGens =
        clampedCount(count, 0, GX_MAX_TEXCOORD, "GXSetNumTexGens: more than 8 generators");
}

void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx, BOOL normalize,
                       u32 postMtx)
{
    countCall();
    if (inRange(dst, GX_MAX_TEXCOORD, "GXSetTexCoordGen2: coordinate out of range"))
    {
        pipeline().texGens[dst] = {type, src, mtx, normalize != 0, postMtx};
    }
}

void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 mtx)
{
    countCall();
    // The short form is the long one without normalisation and with the identity post matrix, so
    // it also undoes such settings from an earlier GXSetTexCoordGen2 on the same coordinate.
    GXSetTexCoordGen2(dst, type, src, mtx, false, GX_PTIDENTITY);
}

// ---- indirect stages ----

void GXSetNumIndStages(u8 count)
{
    countCall();
    pipeline().numIndStages =
        clampedCount(count, 0, GX_MAX_INDTEXSTAGE, "GXSetNumIndStages: more than 4 indirect stages");
}

void GXSetIndTexOrder(GXIndTexStageID stage, GXTexCoordID coord, GXTexMapID map)
{
    countCall();
    if (inRange(stage, GX_MAX_INDTEXSTAGE, "GXSetIndTexOrder: stage out of range"))
    {
        pipeline().indStages[stage].coord = coord;
        pipeline().indStages[stage].map = map;
    }
}

void GXSetIndTexCoordScale(GXIndTexStageID stage, GXIndTexScale scaleS, GXIndTexScale scaleT)
{
    countCall();
    if (inRange(stage, GX_MAX_INDTEXSTAGE, "GXSetIndTexCoordScale: stage out of range"))
    {
        pipeline().indStages[stage].scaleS = scaleS;
        pipeline().indStages[stage].scaleT = scaleT;
    }
}

void GXSetIndTexMtx(GXIndTexMtxID id, Mtx23 const offset, s8 scaleExp)
{
    countCall();
    // Ids that name no static matrix, GX_ITM_OFF among them, are mapped to 3, one past the last
    // slot, so that the range check below reports them.
    u32 const slot = id >= GX_ITM_0 && id <= GX_ITM_2 ? id - GX_ITM_0 : 3;
    if (inRange(slot, 3, "GXSetIndTexMtx: not a matrix"))
    {
        std::memcpy(pipeline().indMtx[slot].m, offset, sizeof(Mtx23));
        pipeline().indMtx[slot].scaleExp = scaleExp;
    }
}

void GXSetTevIndirect(GXTevStageID tevStage, GXIndTexStageID indStage, GXIndTexFormat format,
                      GXIndTexBiasSel biasSel, GXIndTexMtxID matrix, GXIndTexWrap wrapS, GXIndTexWrap wrapT,
                      BOOL addPrev, BOOL utcLod, GXIndTexAlphaSel alphaSel)
{
    countCall();
    if (inRange(tevStage, GX_MAX_TEVSTAGE, "GXSetTevIndirect: TEV stage out of range") &&
        inRange(indStage, GX_MAX_INDTEXSTAGE, "GXSetTevIndirect: indirect stage out of range"))
    {
        // The leading true switches the indirect lookup on for this stage; it stays on until
        // GXSetTevDirect clears the whole group. Both indices must be valid or nothing changes.
        pipeline().tev[tevStage].indirect = {true,  indStage, format,       biasSel,     matrix,
                                             wrapS, wrapT,    addPrev != 0, utcLod != 0, alphaSel};
    }
}

void GXSetTevIndWarp(GXTevStageID tevStage, GXIndTexStageID indStage, BOOL signedOffsets, BOOL replaceMode,
                     GXIndTexMtxID matrix)
{
    countCall();
    // GX_ITW_0 wraps the regular coordinate to zero, so in replace mode the indirect offset alone
    // picks the texel; otherwise the offset is added to the unwrapped coordinate.
    GXIndTexWrap const wrap = replaceMode != 0 ? GX_ITW_0 : GX_ITW_OFF;
    GXSetTevIndirect(tevStage, indStage, GX_ITF_8, signedOffsets != 0 ? GX_ITB_STU : GX_ITB_NONE, matrix,
                     wrap, wrap, false, false, GX_ITBA_OFF);
}

void GXSetTevIndRepeat(GXTevStageID tevStage)
{
    countCall();
    // With the matrix off and both regular coordinates wrapped to zero, only the added result of
    // the previous stage is left, so this stage samples at the same place as the one before.
    GXSetTevIndirect(tevStage, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_NONE, GX_ITM_OFF, GX_ITW_0, GX_ITW_0, true,
                     false, GX_ITBA_OFF);
}

void GXSetTevDirect(GXTevStageID tevStage)
{
    countCall();
    if (inRange(tevStage, GX_MAX_TEVSTAGE, "GXSetTevDirect: TEV stage out of range"))
    {
        pipeline().tev[tevStage].indirect = {};
    }
}

// ---- TEV ----

namespace
{
// Gives null, after counting the error, for a stage out of range; callers test the pointer and
// skip their write. A valid stage raises the revision once, however many fields are then set.
GXTevStageState* tevStage(GXTevStageID stage, char const* what)
{
    return inRange(stage, GX_MAX_TEVSTAGE, what) ? &pipeline().tev[stage] : nullptr;
}
} // namespace

void GXSetNumTevStages(u8 count)
{
    countCall();
    pipeline().numTevStages =
        clampedCount(count, 1, GX_MAX_TEVSTAGE, "GXSetNumTevStages: count outside 1..16");
}

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID color)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevOrder: stage out of range"))
    {
        s->coord = coord;
        s->map = map;
        s->channel = color;
    }
}

void GXSetTevOp(GXTevStageID stage, GXTevMode mode)
{
    countCall();
    // The first stage starts from the rasterised colour, later ones from the previous stage's.
    GXTevColorArg const cprev = stage == GX_TEVSTAGE0 ? GX_CC_RASC : GX_CC_CPREV;
    GXTevAlphaArg const aprev = stage == GX_TEVSTAGE0 ? GX_CA_RASA : GX_CA_APREV;
    // Put into d + (1 - c) * a + c * b, GX_MODULATE gives texture * previous, GX_DECAL mixes
    // previous and texture by texture alpha, and GX_BLEND moves previous towards one by the
    // texture colour. GX_REPLACE and GX_PASSCLR use d alone.
    switch (mode)
    {
    case GX_MODULATE:
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_TEXC, cprev, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, aprev, GX_CA_ZERO);
        break;
    case GX_DECAL:
        GXSetTevColorIn(stage, cprev, GX_CC_TEXC, GX_CC_TEXA, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, aprev);
        break;
    case GX_BLEND:
        GXSetTevColorIn(stage, cprev, GX_CC_ONE, GX_CC_TEXC, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, aprev, GX_CA_ZERO);
        break;
    case GX_REPLACE:
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
        break;
    case GX_PASSCLR:
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, cprev);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, aprev);
        break;
    default:
        gxError("GXSetTevOp: unknown mode");
        // Returns before the operations are set, so an unknown mode leaves the stage exactly as it
        // was.
        return;
    }
    // The result must go to GX_TEVPREV, because the next stage's GX_CC_CPREV and GX_CA_APREV read
    // it from there.
    GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
}

void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevColorIn: stage out of range"))
    {
        GXTevColorArg const in[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
        {
            // Colour inputs have 16 choices and keep four bits; alpha inputs, in GXSetTevAlphaIn,
            // have eight and keep three.
            s->colorIn[i] = static_cast<GXTevColorArg>(in[i] & 0xF);
        }
    }
}

void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevAlphaIn: stage out of range"))
    {
        GXTevAlphaArg const in[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
        {
            s->alphaIn[i] = static_cast<GXTevAlphaArg>(in[i] & 0x7);
        }
    }
}

void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, BOOL clamp,
                     GXTevRegID out)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevColorOp: stage out of range"))
    {
        // Two bits are enough for the four output registers, the same four that GXSetTevColor can
        // preload.
        s->colorOp = {op, bias, scale, clamp != 0, static_cast<GXTevRegID>(out & 3)};
    }
}

void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, BOOL clamp,
                     GXTevRegID out)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevAlphaOp: stage out of range"))
    {
        s->alphaOp = {op, bias, scale, clamp != 0, static_cast<GXTevRegID>(out & 3)};
    }
}

void GXSetTevColor(GXTevRegID reg, GXColor color)
{
    countCall();
    if (inRange(reg, 4, "GXSetTevColor: register out of range"))
    {
        pipeline().tevRegs[reg] = color;
    }
}

void GXSetTevKColor(GXTevKColorID id, GXColor color)
{
    countCall();
    if (inRange(id, 4, "GXSetTevKColor: register out of range"))
    {
        pipeline().konst[id] = color;
    }
}

void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevKColorSel: stage out of range"))
    {
        s->kcolorSel = static_cast<GXTevKColorSel>(sel & 0x1F);
    }
}

void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevKAlphaSel: stage out of range"))
    {
        s->kalphaSel = static_cast<GXTevKAlphaSel>(sel & 0x1F);
    }
}

void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel)
{
    countCall();
    if (GXTevStageState* s = tevStage(stage, "GXSetTevSwapMode: stage out of range"))
    {
        // These pick tables by number. A later GXSetTevSwapModeTable on the same table therefore
        // changes every stage that refers to it.
        s->rasSwap = static_cast<GXTevSwapSel>(rasSel & 3);
        s->texSwap = static_cast<GXTevSwapSel>(texSel & 3);
    }
}

void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a)
{
    countCall();
    if (inRange(table, GX_MAX_TEVSWAP, "GXSetTevSwapModeTable: table out of range"))
    {
        GXTevColorChan const channels[4] = {r, g, b, a};
        for (int i = 0; i < 4; ++i)
        {
            // Entry i names the source of output channel i: red, red, red, alpha turns a texture's
            // red into grey and keeps its alpha.
            pipeline().swapTable[table][i] = static_cast<GXTevColorChan>(channels[i] & 3);
        }
    }
}

// ---- pixel operations ----

void GXSetBlendMode(GXBlendMode type, GXBlendFactor srcFactor, GXBlendFactor dstFactor, GXLogicOp op)
{
    countCall();
    pipeline().blendType = static_cast<GXBlendMode>(type & 3);
    pipeline().blendSrc = static_cast<GXBlendFactor>(srcFactor & 7);
    pipeline().blendDst = static_cast<GXBlendFactor>(dstFactor & 7);
    pipeline().logicOp = static_cast<GXLogicOp>(op & 0xF);
}

void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1)
{
    countCall();
    // A pixel passes when (alpha comp0 ref0) op (alpha comp1 ref1) holds. For a plain cutout at
    // 128, use GX_GEQUAL with 128, GX_AOP_AND, and GX_ALWAYS for the second test.
    pipeline().alphaComp0 = static_cast<GXCompare>(comp0 & 7);
    pipeline().alphaRef0 = ref0;
    pipeline().alphaOp = static_cast<GXAlphaOp>(op & 3);
    pipeline().alphaComp1 = static_cast<GXCompare>(comp1 & 7);
    pipeline().alphaRef1 = ref1;
}

void GXSetZMode(BOOL compareEnable, GXCompare func, BOOL updateEnable)
{
    countCall();
    pipeline().zEnable = compareEnable != 0;
    pipeline().zFunc = static_cast<GXCompare>(func & 7);
    pipeline().zUpdate = updateEnable != 0;
}

void GXSetZCompLoc(BOOL beforeTexture)
{
    countCall();
    // With the depth test before texturing, a pixel can write its depth even though the alpha test
    // drops it later. Cutout textures that write depth therefore need this off.
    pipeline().zBeforeTexture = beforeTexture != 0;
}

void GXSetColorUpdate(BOOL enable)
{
    countCall();
    // Independent of the alpha and depth writes: with this and GXSetAlphaUpdate off, a draw can
    // still fill the depth buffer.
    pipeline().colorUpdate = enable != 0;
}

void GXSetAlphaUpdate(BOOL enable)
{
    countCall();
    pipeline().alphaUpdate = enable != 0;
}

void GXSetCullMode(GXCullMode mode)
{
    countCall();
    pipeline().cullMode = static_cast<GXCullMode>(mode & 3);
}
