#include "console/GXRasteriser.h"

#include "console/GXContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr f32 kDepthMax = 16777215.0f;
constexpr int kColorAttr = 0; // colour 0 at 0..3, colour 1 at 4..7
constexpr int kTexAttr = 8;   // texture coordinate n at 8 + 3n: s, t, q
constexpr f32 kGuardBand = 4.0f;

f32 dot3(f32 const* a, f32 const* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void normalise(f32 (&v)[3])
{
    f32 const length = std::sqrt(dot3(v, v));
    if (length > 0.0f)
    {
        for (f32& c : v)
        {
            c /= length;
        }
    }
}

void mulRows(f32 const (*rows)[4], int count, f32 const (&in)[4], f32* out)
{
    for (int row = 0; row < count; ++row)
    {
        out[row] = rows[row][0] * in[0] + rows[row][1] * in[1] + rows[row][2] * in[2] + rows[row][3] * in[3];
    }
}

int channelOf(GXColor c, int i)
{
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

bool compare(GXCompare func, u32 a, u32 b)
{
    switch (func)
    {
    case GX_NEVER:
        return false;
    case GX_LESS:
        return a < b;
    case GX_EQUAL:
        return a == b;
    case GX_LEQUAL:
        return a <= b;
    case GX_GREATER:
        return a > b;
    case GX_NEQUAL:
        return a != b;
    case GX_GEQUAL:
        return a >= b;
    default:
        return true;
    }
}

int wrapCoord(int i, int size, GXTexWrapMode mode)
{
    switch (mode)
    {
    case GX_REPEAT:
        return ((i % size) + size) % size;
    case GX_MIRROR:
    {
        int const period = 2 * size;
        int const m = ((i % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    default:
        return std::clamp(i, 0, size - 1);
    }
}

// The value of a constant selection: a fraction of 255, a whole register's colour or one channel of
// a register.
int konstValue(u32 sel, GXColor const (&konst)[4], int channel)
{
    if (sel < 8)
    {
        return (8 - static_cast<int>(sel)) * 255 / 8;
    }
    if (sel >= 12 && sel < 16)
    {
        return channelOf(konst[sel - 12], channel);
    }
    if (sel >= 16 && sel < 32)
    {
        return channelOf(konst[(sel - 16) % 4], static_cast<int>((sel - 16) / 4));
    }
    return 0;
}

struct TevInputs
{
    int regs[4][4]; // GX_TEVPREV, GX_TEVREG0..2; R, G, B, A
    int ras[4];
    int tex[4];
    int konst[4];
};

int colorArg(TevInputs const& in, GXTevColorArg arg, int ch)
{
    switch (arg)
    {
    case GX_CC_CPREV:
    case GX_CC_C0:
    case GX_CC_C1:
    case GX_CC_C2:
        return in.regs[arg / 2][ch];
    case GX_CC_APREV:
    case GX_CC_A0:
    case GX_CC_A1:
    case GX_CC_A2:
        return in.regs[arg / 2][3];
    case GX_CC_TEXC:
        return in.tex[ch];
    case GX_CC_TEXA:
        return in.tex[3];
    case GX_CC_RASC:
        return in.ras[ch];
    case GX_CC_RASA:
        return in.ras[3];
    case GX_CC_ONE:
        return 255;
    case GX_CC_HALF:
        return 128;
    case GX_CC_KONST:
        return in.konst[ch];
    default:
        return 0;
    }
}

int alphaArg(TevInputs const& in, GXTevAlphaArg arg)
{
    switch (arg)
    {
    case GX_CA_APREV:
    case GX_CA_A0:
    case GX_CA_A1:
    case GX_CA_A2:
        return in.regs[arg][3];
    case GX_CA_TEXA:
        return in.tex[3];
    case GX_CA_RASA:
        return in.ras[3];
    case GX_CA_KONST:
        return in.konst[3];
    default:
        return 0;
    }
}

// d + (1 - c) a + c b with bias and scale; 8-bit inputs, 11-bit signed registers.
int combine(GXTevOpState const& op, int a, int b, int c, int d)
{
    a &= 255;
    b &= 255;
    c &= 255;
    int const cw = c + (c >> 7);
    int const lerp = (a * (256 - cw) + b * cw) >> 8;
    int value = op.op == GX_TEV_SUB ? d - lerp : d + lerp;
    value += op.bias == GX_TB_ADDHALF ? 128 : op.bias == GX_TB_SUBHALF ? -128 : 0;
    switch (op.scale)
    {
    case GX_CS_SCALE_2:
        value *= 2;
        break;
    case GX_CS_SCALE_4:
        value *= 4;
        break;
    case GX_CS_DIVIDE_2:
        value /= 2;
        break;
    default:
        break;
    }
    return op.clamp ? std::clamp(value, 0, 255) : std::clamp(value, -1024, 1023);
}

// The compare operations: d + (a op b ? c : 0), comparing the red channel, green-red as 16 bits,
// blue-green-red as 24 bits, or each channel (alpha for the alpha combiner).
bool compareInputs(GXTevOp op, int const (&a)[4], int const (&b)[4], int ch)
{
    auto packed = [](int const(&v)[4], int channels)
    {
        u32 value = 0;
        for (int i = channels - 1; i >= 0; --i)
        {
            value = value << 8 | static_cast<u32>(v[i] & 255);
        }
        return value;
    };
    bool const equal = (op & 1) != 0;
    int const channels = op <= GX_TEV_COMP_R8_EQ ? 1 : op <= GX_TEV_COMP_GR16_EQ ? 2 : 3;
    u32 const left = op >= GX_TEV_COMP_RGB8_GT ? static_cast<u32>(a[ch] & 255) : packed(a, channels);
    u32 const right = op >= GX_TEV_COMP_RGB8_GT ? static_cast<u32>(b[ch] & 255) : packed(b, channels);
    return equal ? left == right : left > right;
}

int blendFactor(GXBlendFactor factor, bool source, int const (&src)[4], int const (&dst)[4], int ch)
{
    // Factor 2 and 3 name the other colour: destination for the source factor and vice versa.
    int const(&other)[4] = source ? dst : src;
    switch (factor)
    {
    case GX_BL_ONE:
        return 255;
    case GX_BL_SRCCLR:
        return other[ch];
    case GX_BL_INVSRCCLR:
        return 255 - other[ch];
    case GX_BL_SRCALPHA:
        return src[3];
    case GX_BL_INVSRCALPHA:
        return 255 - src[3];
    case GX_BL_DSTALPHA:
        return dst[3];
    case GX_BL_INVDSTALPHA:
        return 255 - dst[3];
    default:
        return 0;
    }
}

int logicOp(GXLogicOp op, int s, int d)
{
    switch (op)
    {
    case GX_LO_CLEAR:
        return 0;
    case GX_LO_AND:
        return s & d;
    case GX_LO_REVAND:
        return s & ~d;
    case GX_LO_COPY:
        return s;
    case GX_LO_INVAND:
        return ~s & d;
    case GX_LO_NOOP:
        return d;
    case GX_LO_XOR:
        return s ^ d;
    case GX_LO_OR:
        return s | d;
    case GX_LO_NOR:
        return ~(s | d);
    case GX_LO_EQUIV:
        return ~(s ^ d);
    case GX_LO_INV:
        return ~d;
    case GX_LO_REVOR:
        return s | ~d;
    case GX_LO_INVCOPY:
        return ~s;
    case GX_LO_INVOR:
        return ~s | d;
    case GX_LO_NAND:
        return ~(s & d);
    default:
        return 255;
    }
}

// Ordered dither of a 4x4 Bayer matrix, in eighths of a 5-bit step.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

int quantise(int value, int bits, int x, int y, bool dither)
{
    int const levels = (1 << bits) - 1;
    int const offset = dither ? kBayer[y & 3][x & 3] * 255 / (16 * levels) - 255 / (2 * levels) : 0;
    int const q = std::clamp((std::clamp(value + offset, 0, 255) * levels + 127) / 255, 0, levels);
    return (q * 255 + levels / 2) / levels;
}
} // namespace

void GXRasteriser::draw(GXContext& context, GXPrimitive primitive, GXRecordVertex const* vertices, u32 count)
{
    mContext = &context;
    mState = &context.state;
    GXPipelineState const& p = mState->pipeline;
    mAttrCount = kTexAttr + 3 * p.numTexGens;
    if (count == 0 || !resolveTextures())
    {
        return;
    }
    // Constants and starting registers are the same for every pixel of the primitive.
    for (u32 stage = 0; stage < p.numTevStages; ++stage)
    {
        for (int ch = 0; ch < 4; ++ch)
        {
            mKonst[stage][ch] = ch < 3 ? konstValue(p.tev[stage].kcolorSel, p.konst, ch)
                                       : konstValue(p.tev[stage].kalphaSel, p.konst, 3);
        }
    }
    for (int r = 0; r < 4; ++r)
    {
        for (int ch = 0; ch < 4; ++ch)
        {
            mRegisters[r][ch] = channelOf(p.tevRegs[r], ch);
        }
    }
    mVertices.resize(count);
    for (u32 i = 0; i < count; ++i)
    {
        transform(vertices[i], mVertices[i]);
    }
    Vertex const* v = mVertices.data();
    switch (primitive)
    {
    case GX_QUADS:
        for (u32 i = 0; i + 3 < count; i += 4)
        {
            drawTriangle(v[i], v[i + 1], v[i + 2]);
            drawTriangle(v[i], v[i + 2], v[i + 3]);
        }
        break;
    case GX_TRIANGLES:
        for (u32 i = 0; i + 2 < count; i += 3)
        {
            drawTriangle(v[i], v[i + 1], v[i + 2]);
        }
        break;
    case GX_TRIANGLESTRIP:
        for (u32 i = 0; i + 2 < count; ++i)
        {
            // Every other triangle of a strip is turned so that all keep the first one's winding.
            (i % 2) == 0 ? drawTriangle(v[i], v[i + 1], v[i + 2]) : drawTriangle(v[i + 1], v[i], v[i + 2]);
        }
        break;
    case GX_TRIANGLEFAN:
        for (u32 i = 1; i + 1 < count; ++i)
        {
            drawTriangle(v[0], v[i], v[i + 1]);
        }
        break;
    case GX_LINES:
        for (u32 i = 0; i + 1 < count; i += 2)
        {
            drawLine(v[i], v[i + 1]);
        }
        break;
    case GX_LINESTRIP:
        for (u32 i = 0; i + 1 < count; ++i)
        {
            drawLine(v[i], v[i + 1]);
        }
        break;
    case GX_POINTS:
        for (u32 i = 0; i < count; ++i)
        {
            drawPoint(v[i]);
        }
        break;
    default:
        gxError("GXBegin: unknown primitive not drawn");
        break;
    }
}

bool GXRasteriser::resolveTextures()
{
    GXPipelineState const& p = mState->pipeline;
    std::fill(std::begin(mTextures), std::end(mTextures), nullptr);
    for (u32 s = 0; s < p.numTevStages; ++s)
    {
        u32 const map = p.tev[s].map;
        if (map >= GX_MAX_TEXMAP || mTextures[map] != nullptr)
        {
            continue;
        }
        if (!mState->texMapLoaded[map])
        {
            gxError("TEV stage reads a texture map with no texture loaded");
            return false;
        }
        mTextures[map] = mContext->textures.get(mState->texMaps[map]);
        if (mTextures[map] == nullptr)
        {
            return false;
        }
    }
    return true;
}

void GXRasteriser::transform(GXRecordVertex const& in, Vertex& out) const
{
    u32 const id = std::min<u32>(in.pnMtxIdx, GX_PNMTX9);
    f32 const pos[4] = {in.pos[0], in.pos[1], in.pos[2], 1.0f};
    f32 eye[3];
    mulRows(&mState->posMtx[id], 3, pos, eye);
    f32 normal[3];
    auto const& nrm = mState->nrmMtx[id / 3];
    for (int row = 0; row < 3; ++row)
    {
        normal[row] = dot3(nrm[row], in.nrm);
    }
    f32 const eye4[4] = {eye[0], eye[1], eye[2], 1.0f};
    mulRows(mState->projection, 3, eye4, out.clip);
    out.clip[3] = mState->projectionType == GX_ORTHOGRAPHIC ? 1.0f : -eye[2];
    light(in, eye, normal, out);
    generateTexCoords(in, out);
}

void GXRasteriser::light(GXRecordVertex const& in, f32 const (&eye)[3], f32 const (&normal)[3],
                         Vertex& out) const
{
    GXPipelineState const& p = mState->pipeline;
    for (int index = 0; index < 2; ++index)
    {
        for (int part = 0; part < 2; ++part) // colour, then alpha
        {
            GXChanState const& chan = p.chans[index + 2 * part];
            int const first = part == 0 ? 0 : 3;
            int const last = part == 0 ? 3 : 4;
            GXColor const mat = chan.matSrc == GX_SRC_VTX ? in.color[index] : p.matColor[index];
            GXColor const amb = chan.ambSrc == GX_SRC_VTX ? in.color[index] : p.ambColor[index];
            f32 lit[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (chan.enable)
            {
                for (int ch = first; ch < last; ++ch)
                {
                    lit[ch] = channelOf(amb, ch) / 255.0f;
                }
                for (u32 slot = 0; slot < 8; ++slot)
                {
                    if ((chan.lightMask & (1u << slot)) == 0)
                    {
                        continue;
                    }
                    GXLightObj const& l = mState->lights[slot];
                    f32 toLight[3] = {l.pos[0] - eye[0], l.pos[1] - eye[1], l.pos[2] - eye[2]};
                    f32 const distance = std::sqrt(dot3(toLight, toLight));
                    normalise(toLight);
                    f32 const nDotL = dot3(normal, toLight);
                    f32 const diffuse = chan.diffFn == GX_DF_NONE   ? 1.0f
                                        : chan.diffFn == GX_DF_SIGN ? nDotL
                                                                    : std::max(0.0f, nDotL);
                    f32 attenuation = 1.0f;
                    if (chan.attnFn != GX_AF_NONE)
                    {
                        // Spot: angle to the light's direction and distance; specular: the normal
                        // against the light's direction (its half angle) for both.
                        f32 const cosine = chan.attnFn == GX_AF_SPOT ? -dot3(toLight, l.dir)
                                                                     : std::max(0.0f, dot3(normal, l.dir));
                        f32 const d = chan.attnFn == GX_AF_SPOT ? distance : cosine;
                        f32 const angle = std::max(0.0f, l.a[0] + l.a[1] * cosine + l.a[2] * cosine * cosine);
                        f32 const falloff = l.k[0] + l.k[1] * d + l.k[2] * d * d;
                        attenuation = falloff > 0.0f ? angle / falloff : 0.0f;
                    }
                    for (int ch = first; ch < last; ++ch)
                    {
                        lit[ch] += channelOf(l.color, ch) / 255.0f * diffuse * attenuation;
                    }
                }
            }
            bool const present = index < p.numChans;
            for (int ch = first; ch < last; ++ch)
            {
                f32 const value = channelOf(mat, ch) * std::clamp(lit[ch], 0.0f, 1.0f);
                out.attr[kColorAttr + 4 * index + ch] = present ? value : 0.0f;
            }
        }
    }
}

void GXRasteriser::generateTexCoords(GXRecordVertex const& in, Vertex& out) const
{
    GXPipelineState const& p = mState->pipeline;
    for (u32 i = 0; i < p.numTexGens; ++i)
    {
        GXTexGenState const& gen = p.texGens[i];
        f32 src[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        if (gen.src == GX_TG_POS)
        {
            std::copy_n(in.pos, 3, src);
        }
        else if (gen.src == GX_TG_NRM || gen.src == GX_TG_BINRM || gen.src == GX_TG_TANGENT)
        {
            std::copy_n(in.nrm, 3, src);
        }
        else if (gen.src >= GX_TG_TEX0 && gen.src <= GX_TG_TEX7)
        {
            std::copy_n(in.tex[gen.src - GX_TG_TEX0], 2, src);
        }
        else if (gen.src >= GX_TG_TEXCOORD0 && gen.src <= GX_TG_TEXCOORD6)
        {
            std::copy_n(&out.attr[kTexAttr + 3 * (gen.src - GX_TG_TEXCOORD0)], 2, src);
        }
        f32* const stq = &out.attr[kTexAttr + 3 * i];
        if (gen.type == GX_TG_SRTG)
        {
            stq[0] = out.attr[kColorAttr] / 255.0f;
            stq[1] = out.attr[kColorAttr + 1] / 255.0f;
            stq[2] = 1.0f;
        }
        else if (gen.type == GX_TG_MTX3x4 || gen.type == GX_TG_MTX2x4)
        {
            u32 const mtx = gen.mtx <= GX_IDENTITY ? gen.mtx : GX_IDENTITY;
            mulRows(&mState->posMtx[mtx], gen.type == GX_TG_MTX3x4 ? 3 : 2, src, stq);
            if (gen.type == GX_TG_MTX2x4)
            {
                stq[2] = 1.0f;
            }
        }
        else
        {
            std::copy_n(src, 3, stq); // embossing offsets are not modelled
        }
        if (gen.normalize)
        {
            f32 v[3] = {stq[0], stq[1], stq[2]};
            normalise(v);
            std::copy_n(v, 3, stq);
        }
        if (gen.postMtx >= GX_PTTEXMTX0 && gen.postMtx <= GX_PTTEXMTX19)
        {
            f32 const in4[4] = {stq[0], stq[1], stq[2], 1.0f};
            mulRows(&mState->postMtx[gen.postMtx - GX_PTTEXMTX0], 3, in4, stq);
        }
    }
}

namespace
{
// Signed distance of a clip-space vertex inside one of the clip planes.
f32 planeDistance(GXRasteriser::Vertex const& v, int plane)
{
    f32 const* c = v.clip;
    switch (plane)
    {
    case 0:
        return c[2] + c[3]; // near: z >= -w
    case 1:
        return -c[2]; // far: z <= 0
    case 2:
        return kGuardBand * c[3] - c[0];
    case 3:
        return kGuardBand * c[3] + c[0];
    case 4:
        return kGuardBand * c[3] - c[1];
    default:
        return kGuardBand * c[3] + c[1];
    }
}

GXRasteriser::Vertex lerp(GXRasteriser::Vertex const& a, GXRasteriser::Vertex const& b, f32 t, int attrs)
{
    GXRasteriser::Vertex v;
    for (int i = 0; i < 4; ++i)
    {
        v.clip[i] = a.clip[i] + (b.clip[i] - a.clip[i]) * t;
    }
    for (int i = 0; i < attrs; ++i)
    {
        v.attr[i] = a.attr[i] + (b.attr[i] - a.attr[i]) * t;
    }
    return v;
}
} // namespace

void GXRasteriser::drawTriangle(Vertex const& a, Vertex const& b, Vertex const& c)
{
    if (mState->pipeline.cullMode == GX_CULL_ALL)
    {
        return;
    }
    mClipA.assign({a, b, c});
    for (int plane = 0; plane < 6 && !mClipA.empty(); ++plane)
    {
        mClipB.clear();
        for (std::size_t i = 0; i < mClipA.size(); ++i)
        {
            Vertex const& from = mClipA[i];
            Vertex const& to = mClipA[(i + 1) % mClipA.size()];
            f32 const df = planeDistance(from, plane);
            f32 const dt = planeDistance(to, plane);
            if (df >= 0.0f)
            {
                mClipB.push_back(from);
            }
            if ((df >= 0.0f) != (dt >= 0.0f))
            {
                mClipB.push_back(lerp(from, to, df / (df - dt), mAttrCount));
            }
        }
        mClipA.swap(mClipB);
    }
    if (mClipA.size() < 3)
    {
        return;
    }
    ScreenVertex const first = toScreen(mClipA[0]);
    ScreenVertex previous = toScreen(mClipA[1]);
    for (std::size_t i = 2; i < mClipA.size(); ++i)
    {
        ScreenVertex const next = toScreen(mClipA[i]);
        fillTriangle(first, previous, next);
        previous = next;
    }
}

GXRasteriser::ScreenVertex GXRasteriser::toScreen(Vertex const& v) const
{
    f32 const* vp = mState->viewport;
    f32 const w = v.clip[3] > 1e-20f ? v.clip[3] : 1e-20f;
    ScreenVertex s;
    s.invW = 1.0f / w;
    s.x = vp[0] + vp[2] * 0.5f * (1.0f + v.clip[0] * s.invW);
    s.y = vp[1] + vp[3] * 0.5f * (1.0f - v.clip[1] * s.invW);
    s.z = std::clamp((vp[5] + v.clip[2] * s.invW * (vp[5] - vp[4])) * kDepthMax, 0.0f, kDepthMax);
    for (int i = 0; i < mAttrCount; ++i)
    {
        s.attr[i] = v.attr[i] * s.invW;
    }
    return s;
}

bool GXRasteriser::insideScissor(int x, int y) const
{
    u32 const* box = mState->scissor;
    return x >= static_cast<int>(box[0]) && y >= static_cast<int>(box[1]) &&
           x < static_cast<int>(box[0] + box[2]) && y < static_cast<int>(box[1] + box[3]);
}

void GXRasteriser::fillTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c)
{
    // Positions in 1/16 pixel; the edge functions are exact integers, with the top-left rule.
    auto fixed = [](f32 v) { return static_cast<int64_t>(std::lround(v * 16.0f)); };
    int64_t const x[3] = {fixed(a.x), fixed(b.x), fixed(c.x)};
    int64_t const y[3] = {fixed(a.y), fixed(b.y), fixed(c.y)};
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0)
    {
        return;
    }
    // Clockwise on the screen (positive area, y down) faces the viewer.
    GXCullMode const cull = mState->pipeline.cullMode;
    if ((cull == GX_CULL_BACK && area < 0) || (cull == GX_CULL_FRONT && area > 0))
    {
        return;
    }
    ScreenVertex const* v[3] = {&a, &b, &c};
    int64_t ex[3];
    int64_t ey[3];
    if (area < 0)
    {
        std::swap(v[1], v[2]);
        area = -area;
    }
    int64_t vx[3];
    int64_t vy[3];
    for (int i = 0; i < 3; ++i)
    {
        vx[i] = fixed(v[i]->x);
        vy[i] = fixed(v[i]->y);
    }
    int64_t bias[3];
    for (int i = 0; i < 3; ++i)
    {
        int const j = (i + 1) % 3;
        // Positive inside: (p - v_i) x (v_j - v_i) in y-down coordinates.
        ex[i] = vy[i] - vy[j];
        ey[i] = vx[j] - vx[i];
        bool const topLeft = (ex[i] == 0 && ey[i] > 0) || ex[i] > 0;
        bias[i] = topLeft ? 0 : -1;
    }
    s32 const offX = mState->scissorOffset[0];
    s32 const offY = mState->scissorOffset[1];
    u32 const* box = mState->scissor;
    int64_t const minX = std::max<int64_t>({std::min({vx[0], vx[1], vx[2]}) >> 4, box[0], offX});
    int64_t const minY = std::max<int64_t>({std::min({vy[0], vy[1], vy[2]}) >> 4, box[1], offY});
    int64_t const maxX = std::min<int64_t>(
        {(std::max({vx[0], vx[1], vx[2]}) >> 4) + 1, int64_t{box[0]} + box[2], int64_t{offX} + kGXEfbWidth});
    int64_t const maxY = std::min<int64_t>(
        {(std::max({vy[0], vy[1], vy[2]}) >> 4) + 1, int64_t{box[1]} + box[3], int64_t{offY} + kGXEfbHeight});
    f32 const invArea = 1.0f / static_cast<f32>(area);
    f32 attr[kAttrs];
    for (int64_t py = minY; py < maxY; ++py)
    {
        int64_t const cy = py * 16 + 8;
        for (int64_t px = minX; px < maxX; ++px)
        {
            int64_t const cx = px * 16 + 8;
            int64_t w[3];
            bool inside = true;
            for (int i = 0; i < 3; ++i)
            {
                // Edge i runs from vertex i to i + 1; its weight belongs to the opposite vertex.
                w[i] = (cx - vx[i]) * ex[i] + (cy - vy[i]) * ey[i];
                inside = inside && w[i] + bias[i] >= 0;
            }
            if (!inside)
            {
                continue;
            }
            f32 const b0 = static_cast<f32>(w[1]) * invArea; // vertex 0
            f32 const b1 = static_cast<f32>(w[2]) * invArea; // vertex 1
            f32 const b2 = 1.0f - b0 - b1;
            f32 const invW = b0 * v[0]->invW + b1 * v[1]->invW + b2 * v[2]->invW;
            f32 const z = b0 * v[0]->z + b1 * v[1]->z + b2 * v[2]->z;
            f32 const wScale = invW != 0.0f ? 1.0f / invW : 0.0f;
            for (int i = 0; i < mAttrCount; ++i)
            {
                attr[i] = (b0 * v[0]->attr[i] + b1 * v[1]->attr[i] + b2 * v[2]->attr[i]) * wScale;
            }
            shade(static_cast<int>(px), static_cast<int>(py), z, attr);
        }
    }
}

void GXRasteriser::drawLine(Vertex const& a, Vertex const& b)
{
    if (planeDistance(a, 0) < 0.0f || planeDistance(b, 0) < 0.0f || planeDistance(a, 1) < 0.0f ||
        planeDistance(b, 1) < 0.0f)
    {
        return; // lines crossing the near or far plane are not drawn
    }
    ScreenVertex const sa = toScreen(a);
    ScreenVertex const sb = toScreen(b);
    f32 const steps = std::min(4096.0f, std::ceil(std::max(std::fabs(sb.x - sa.x), std::fabs(sb.y - sa.y))));
    f32 attr[kAttrs];
    for (f32 step = 0.0f; step <= steps; step += 1.0f)
    {
        f32 const t = steps > 0.0f ? step / steps : 0.0f;
        f32 const invW = sa.invW + (sb.invW - sa.invW) * t;
        for (int i = 0; i < mAttrCount; ++i)
        {
            attr[i] = (sa.attr[i] + (sb.attr[i] - sa.attr[i]) * t) / invW;
        }
        shade(static_cast<int>(std::floor(sa.x + (sb.x - sa.x) * t)),
              static_cast<int>(std::floor(sa.y + (sb.y - sa.y) * t)), sa.z + (sb.z - sa.z) * t, attr);
    }
}

void GXRasteriser::drawPoint(Vertex const& a)
{
    if (planeDistance(a, 0) < 0.0f || planeDistance(a, 1) < 0.0f)
    {
        return;
    }
    ScreenVertex const s = toScreen(a);
    f32 attr[kAttrs];
    for (int i = 0; i < mAttrCount; ++i)
    {
        attr[i] = s.attr[i] / s.invW;
    }
    shade(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)), s.z, attr);
}

void GXRasteriser::sample(u32 map, f32 s, f32 t, int (&out)[4]) const
{
    GXDecodedTexture const* texture = map < GX_MAX_TEXMAP ? mTextures[map] : nullptr;
    if (texture == nullptr)
    {
        out[0] = out[1] = out[2] = out[3] = 255;
        return;
    }
    GXTexObj const& obj = mState->texMaps[map];
    int const w = static_cast<int>(texture->width);
    int const h = static_cast<int>(texture->height);
    u32 const* colors = texture->colors.data();
    f32 const u = std::clamp(s * static_cast<f32>(w), -1e6f, 1e6f);
    f32 const v = std::clamp(t * static_cast<f32>(h), -1e6f, 1e6f);
    if (obj.magFilter == GX_NEAR)
    {
        int const x = wrapCoord(static_cast<int>(std::floor(u)), w, obj.wrapS);
        int const y = wrapCoord(static_cast<int>(std::floor(v)), h, obj.wrapT);
        u32 const c = colors[static_cast<std::size_t>(y) * w + x];
        for (int ch = 0; ch < 4; ++ch)
        {
            out[ch] = static_cast<int>((c >> (8 * ch)) & 255);
        }
        return;
    }
    f32 const fu = u - 0.5f;
    f32 const fv = v - 0.5f;
    int const x = static_cast<int>(std::floor(fu));
    int const y = static_cast<int>(std::floor(fv));
    int const ax = static_cast<int>((fu - static_cast<f32>(x)) * 256.0f);
    int const ay = static_cast<int>((fv - static_cast<f32>(y)) * 256.0f);
    std::size_t const row0 = static_cast<std::size_t>(wrapCoord(y, h, obj.wrapT)) * w;
    std::size_t const row1 = static_cast<std::size_t>(wrapCoord(y + 1, h, obj.wrapT)) * w;
    int const x0 = wrapCoord(x, w, obj.wrapS);
    int const x1 = wrapCoord(x + 1, w, obj.wrapS);
    u32 const c00 = colors[row0 + x0];
    u32 const c10 = colors[row0 + x1];
    u32 const c01 = colors[row1 + x0];
    u32 const c11 = colors[row1 + x1];
    for (int ch = 0; ch < 4; ++ch)
    {
        int const shift = 8 * ch;
        int const top =
            static_cast<int>((c00 >> shift) & 255) * (256 - ax) + static_cast<int>((c10 >> shift) & 255) * ax;
        int const bottom =
            static_cast<int>((c01 >> shift) & 255) * (256 - ax) + static_cast<int>((c11 >> shift) & 255) * ax;
        out[ch] = (top * (256 - ay) + bottom * ay + (1 << 15)) >> 16;
    }
}

void GXRasteriser::shade(int x, int y, f32 zf, f32 const* attr)
{
    GXState const& st = *mState;
    GXPipelineState const& p = st.pipeline;
    if (!insideScissor(x, y))
    {
        return;
    }
    int const ex = x - st.scissorOffset[0];
    int const ey = y - st.scissorOffset[1];
    if (ex < 0 || ey < 0 || ex >= static_cast<int>(kGXEfbWidth) || ey >= static_cast<int>(kGXEfbHeight))
    {
        return;
    }
    std::size_t const at = static_cast<std::size_t>(ey) * kGXEfbWidth + static_cast<std::size_t>(ex);
    bool const z16 = st.pixelFmt == GX_PF_RGB565_Z16;
    u32 z = static_cast<u32>(zf);
    if (z16)
    {
        z &= 0xFFFF00u;
    }
    u32& depth = mContext->efbDepth[at];
    if (p.zEnable && p.zBeforeTexture)
    {
        if (!compare(p.zFunc, z, depth))
        {
            return;
        }
        if (p.zUpdate)
        {
            depth = z;
        }
    }
    TevInputs in;
    std::copy_n(&mRegisters[0][0], 16, &in.regs[0][0]);
    int lastColorOut = GX_TEVPREV;
    int lastAlphaOut = GX_TEVPREV;
    for (u32 s = 0; s < p.numTevStages; ++s)
    {
        GXTevStageState const& stage = p.tev[s];
        int ras[4] = {0, 0, 0, 0};
        if (stage.channel == GX_COLOR0A0 || stage.channel == GX_COLOR1A1)
        {
            int const base = kColorAttr + 4 * static_cast<int>(stage.channel - GX_COLOR0A0);
            for (int ch = 0; ch < 4; ++ch)
            {
                ras[ch] = std::clamp(static_cast<int>(attr[base + ch] + 0.5f), 0, 255);
            }
        }
        int tex[4] = {255, 255, 255, 255};
        if (stage.map < GX_MAX_TEXMAP)
        {
            f32 sq = 0.0f;
            f32 tq = 0.0f;
            if (stage.coord < p.numTexGens)
            {
                f32 const* stq = &attr[kTexAttr + 3 * stage.coord];
                f32 const q = stq[2] != 0.0f ? stq[2] : 1.0f;
                sq = stq[0] / q;
                tq = stq[1] / q;
            }
            sample(stage.map, sq, tq, tex);
        }
        GXTevColorChan const* rasSwap = p.swapTable[stage.rasSwap];
        GXTevColorChan const* texSwap = p.swapTable[stage.texSwap];
        for (int ch = 0; ch < 4; ++ch)
        {
            in.ras[ch] = ras[rasSwap[ch]];
            in.tex[ch] = tex[texSwap[ch]];
            in.konst[ch] = mKonst[s][ch];
        }
        int colorA[4];
        int colorB[4];
        int result[4];
        for (int ch = 0; ch < 3; ++ch)
        {
            colorA[ch] = colorArg(in, stage.colorIn[0], ch);
            colorB[ch] = colorArg(in, stage.colorIn[1], ch);
        }
        colorA[3] = alphaArg(in, stage.alphaIn[0]);
        colorB[3] = alphaArg(in, stage.alphaIn[1]);
        for (int ch = 0; ch < 4; ++ch)
        {
            bool const alpha = ch == 3;
            GXTevOpState const& op = alpha ? stage.alphaOp : stage.colorOp;
            int const c = alpha ? alphaArg(in, stage.alphaIn[2]) : colorArg(in, stage.colorIn[2], ch);
            int const d = alpha ? alphaArg(in, stage.alphaIn[3]) : colorArg(in, stage.colorIn[3], ch);
            if (op.op >= GX_TEV_COMP_R8_GT)
            {
                int const sum = d + (compareInputs(op.op, colorA, colorB, ch) ? (c & 255) : 0);
                result[ch] = op.clamp ? std::clamp(sum, 0, 255) : std::clamp(sum, -1024, 1023);
            }
            else
            {
                result[ch] = combine(op, colorA[ch], colorB[ch], c, d);
            }
        }
        for (int ch = 0; ch < 3; ++ch)
        {
            in.regs[stage.colorOp.out][ch] = result[ch];
        }
        in.regs[stage.alphaOp.out][3] = result[3];
        lastColorOut = stage.colorOp.out;
        lastAlphaOut = stage.alphaOp.out;
    }
    int src[4];
    for (int ch = 0; ch < 3; ++ch)
    {
        src[ch] = std::clamp(in.regs[lastColorOut][ch], 0, 255);
    }
    src[3] = std::clamp(in.regs[lastAlphaOut][3], 0, 255);
    bool const pass0 = compare(p.alphaComp0, static_cast<u32>(src[3]), p.alphaRef0);
    bool const pass1 = compare(p.alphaComp1, static_cast<u32>(src[3]), p.alphaRef1);
    bool const alphaPass = p.alphaOp == GX_AOP_AND   ? pass0 && pass1
                           : p.alphaOp == GX_AOP_OR  ? pass0 || pass1
                           : p.alphaOp == GX_AOP_XOR ? pass0 != pass1
                                                     : pass0 == pass1;
    if (!alphaPass)
    {
        return;
    }
    if (p.zEnable && !p.zBeforeTexture)
    {
        if (!compare(p.zFunc, z, depth))
        {
            return;
        }
        if (p.zUpdate)
        {
            depth = z;
        }
    }
    u32& pixel = mContext->efbColor[at];
    int dst[4];
    for (int ch = 0; ch < 4; ++ch)
    {
        dst[ch] = static_cast<int>((pixel >> (8 * ch)) & 255);
    }
    int out[4];
    for (int ch = 0; ch < 4; ++ch)
    {
        switch (p.blendType)
        {
        case GX_BM_BLEND:
            out[ch] = std::min(255, (src[ch] * blendFactor(p.blendSrc, true, src, dst, ch) +
                                     dst[ch] * blendFactor(p.blendDst, false, src, dst, ch) + 127) /
                                        255);
            break;
        case GX_BM_SUBTRACT:
            out[ch] = std::max(0, dst[ch] - src[ch]);
            break;
        case GX_BM_LOGIC:
            out[ch] = logicOp(p.logicOp, src[ch], dst[ch]) & 255;
            break;
        default:
            out[ch] = src[ch];
            break;
        }
    }
    bool const dither = z16 && st.dither;
    u32 result = pixel;
    if (p.colorUpdate)
    {
        int const bits[3] = {5, 6, 5};
        result &= 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch)
        {
            int const value = z16 ? quantise(out[ch], bits[ch], ex, ey, dither) : out[ch];
            result |= static_cast<u32>(value) << (8 * ch);
        }
    }
    // Only the format with alpha keeps it; the others read as opaque.
    if (p.alphaUpdate && st.pixelFmt == GX_PF_RGBA6_Z24)
    {
        result = (result & 0x00FFFFFFu) | static_cast<u32>(out[3]) << 24;
    }
    pixel = result;
}
