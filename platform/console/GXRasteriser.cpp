#include "console/GXRasteriser.h"

#include "console/GXTriangleArena.h"

#include "console/GXContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include <emmintrin.h>

namespace
{
constexpr f32 kDepthMax = 16777215.0f;
constexpr int kColorAttr = kGXColorAttr;
constexpr int kTexAttr = kGXTexAttr;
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

using F4 = GXRasteriser::F4;

// Summed in the order dot3 above sums.
f32 dot3(F4 a, F4 b)
{
    F4 const p = a * b;
    return p[0] + p[1] + p[2];
}

// The matrix times (x, y, z, w), each row summed left to right as its dot product would be.
[[gnu::always_inline]] inline F4 mul(GXRasteriser::Columns const& m, f32 x, f32 y, f32 z, f32 w)
{
    return m.c[0] * x + m.c[1] * y + m.c[2] * z + m.c[3] * w;
}

// The first three columns times (x, y, z).
[[gnu::always_inline]] inline F4 mul3(GXRasteriser::Columns const& m, f32 x, f32 y, f32 z)
{
    return m.c[0] * x + m.c[1] * y + m.c[2] * z;
}

// Every byte's value as a fraction of 255, looked up where lighting divides by 255.
constexpr auto kByteFraction = []
{
    std::array<f32, 256> table{};
    for (int i = 0; i < 256; ++i)
    {
        table[i] = static_cast<f32>(i) / 255.0f;
    }
    return table;
}();

// A colour's bytes as floats, 0 to 255: each byte widened by interleaving it with zeros.
F4 bytesOf(GXColor c)
{
    u32 word;
    std::memcpy(&word, &c, sizeof word);
    __m128i const zero = _mm_setzero_si128();
    __m128i const bytes = _mm_cvtsi32_si128(static_cast<int>(word));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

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

// The planes, in planeDistance's order, that the vertex lies outside of.
u8 outside(GXRasteriser::Vertex const& v)
{
    f32 const* c = v.clip;
    f32 const band = kGuardBand * c[3];
    // Each distance as planeDistance works it out; one that is not at least 0 (NaN included) is
    // outside.
    F4 const low = F4{c[2], 0.0f, band, band} + F4{c[3], -c[2], -c[0], c[0]};
    F4 const high = F4{band, band, 0.0f, 0.0f} + F4{-c[1], c[1], 0.0f, 0.0f};
    int const lowOut = _mm_movemask_ps(reinterpret_cast<__m128>(~(low >= 0.0f)));
    int const highOut = _mm_movemask_ps(reinterpret_cast<__m128>(~(high >= 0.0f)));
    return static_cast<u8>(lowOut | (highOut & 3) << 4);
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
    v.outside = outside(v);
    return v;
}
} // namespace

void GXRasteriser::draw(GXDrawTarget const& target, GXPrimitive primitive, GXRecordVertex const* vertices,
                        u32 count)
{
    if (count == 0 || !begin(target))
    {
        return;
    }
    resolveLights();
    resolveChannels();
    resolveTexGens();
    mProjColumns = columnsOf(mState->projection, 3);
    f32 const* vp = mState->viewport;
    mViewport = {vp[0], vp[1], vp[2] * 0.5f, vp[3] * 0.5f, vp[5], vp[5] - vp[4]};
    mColumnsId = UINT32_MAX; // the vertices' matrix is taken up by the first
    // Primitives that share no vertices go in blocks small enough to stay in the cache between
    // their transform and their drawing; a block holds whole points, lines, triangles and quads.
    bool const separate =
        primitive == GX_QUADS || primitive == GX_TRIANGLES || primitive == GX_LINES || primitive == GX_POINTS;
    constexpr u32 kBlock = 96;
    u32 const block = separate ? kBlock : count;
    mVertices.resize(std::min(count, block));
    for (u32 start = 0; start < count; start += block)
    {
        u32 const n = std::min(block, count - start);
        transform(vertices + start, mVertices.data(), n);
        drawPrimitives(primitive, mVertices.data(), n);
    }
}

void GXRasteriser::setUp(GXDrawTarget const& target, GXPrimitive primitive, GXRecordVertex const* vertices,
                         u32 count, GXTriangleArena& out)
{
    mArena = &out;
    draw(target, primitive, vertices, count);
    mArena = nullptr;
}

void GXRasteriser::fill(GXDrawTarget const& target, Triangle const* triangles, u32 const* indices, u32 count)
{
    if (count == 0 || !begin(target))
    {
        return;
    }
    for (u32 const* i = indices; i != indices + count; ++i)
    {
        fillTriangle(triangles[*i]);
    }
}

bool GXRasteriser::begin(GXDrawTarget const& target)
{
    mTarget = &target;
    mState = target.state;
    GXPipelineState const& p = mState->pipeline;
    mAttrCount = kTexAttr + 3 * p.numTexGens;
    if (!mPixels.prepare(target))
    {
        return false;
    }
    // Attributes go on in fours, up to the last one generated or read. Those past the generated
    // ones keep what the vertex buffers held (values, never read, or a counted caller error).
    int highest = mAttrCount;
    for (int k = 0; k < mPixels.usedAttrCount(); ++k)
    {
        highest = std::max(highest, mPixels.usedAttrs()[k] + 1);
    }
    mAttrFours = (highest + 3) / 4;
    bool read[(kAttrs + 3) / 4] = {};
    for (int k = 0; k < mPixels.usedAttrCount(); ++k)
    {
        read[mPixels.usedAttrs()[k] / 4] = true;
    }
    mReadFourCount = 0;
    for (int four = 0; four < mAttrFours; ++four)
    {
        if (read[four])
        {
            mReadFours[mReadFourCount++] = 4 * four;
        }
    }
    mRows.resize(kGXEfbHeight); // a triangle's rows lie in the frame buffer
    return true;
}

void GXRasteriser::drawPrimitives(GXPrimitive primitive, Vertex const* v, u32 count)
{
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

GXRasteriser::Columns GXRasteriser::columnsOf(f32 const (*rows)[4], int count)
{
    Columns m{};
    for (int row = 0; row < count; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            m.c[col][row] = rows[row][col];
        }
    }
    return m;
}

void GXRasteriser::transform(GXRecordVertex const* in, Vertex* out, u32 count)
{
    bool const orthographic = mState->projectionType == GX_ORTHOGRAPHIC;
    for (u32 i = 0; i < count; ++i)
    {
        GXRecordVertex const& v = in[i];
        u32 const id = std::min<u32>(v.pnMtxIdx, GX_PNMTX9);
        if (id != mColumnsId)
        {
            takeMatrices(id);
        }
        // Each position's w is 1.
        F4 const eye = mul(mPosColumns, v.pos[0], v.pos[1], v.pos[2], 1.0f);
        F4 const normal = mul3(mNrmColumns, v.nrm[0], v.nrm[1], v.nrm[2]);
        F4 clip = mul(mProjColumns, eye[0], eye[1], eye[2], 1.0f);
        clip[3] = orthographic ? 1.0f : -eye[2];
        std::memcpy(out[i].clip, &clip, sizeof clip);
        light(v, eye, normal, out[i]);
        generateTexCoords(v, out[i]);
        out[i].outside = outside(out[i]);
    }
}

void GXRasteriser::takeMatrices(u32 id)
{
    mColumnsId = id;
    mPosColumns = columnsOf(&mState->posMtx[id], 3);
    auto const& nrm = mState->nrmMtx[id / 3];
    mNrmColumns = {};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            mNrmColumns.c[col][row] = nrm[row][col];
        }
    }
}

void GXRasteriser::resolveLights()
{
    for (int slot = 0; slot < 8; ++slot)
    {
        GXLightObj const& l = mState->lights[slot];
        GXColor const c = l.color;
        mLights[slot] = {F4{l.pos[0], l.pos[1], l.pos[2], 0.0f},
                         F4{l.dir[0], l.dir[1], l.dir[2], 0.0f},
                         F4{kByteFraction[c.r], kByteFraction[c.g], kByteFraction[c.b], kByteFraction[c.a]},
                         {l.a[0], l.a[1], l.a[2]},
                         {l.k[0], l.k[1], l.k[2]}};
    }
}

void GXRasteriser::resolveChannels()
{
    GXPipelineState const& p = mState->pipeline;
    mChannelCount = std::min<u32>(p.numChans, 2);
    for (u32 index = 0; index < mChannelCount; ++index)
    {
        GXChanState const& color = p.chans[index];
        GXChanState const& alpha = p.chans[index + 2];
        LitChannel& out = mChannels[index];
        // The alpha channel lit like the colour channel reuses its sum.
        out.alphaShares = color.enable && alpha.enable && alpha.lightMask == color.lightMask &&
                          alpha.diffFn == color.diffFn && alpha.attnFn == color.attnFn;
        out.color = color.enable ? &color : nullptr;
        out.alpha = alpha.enable && !out.alphaShares ? &alpha : nullptr;
        auto const lanes = [](bool rgb, bool alpha) { return Lanes{-rgb, -rgb, -rgb, -alpha}; };
        out.matVertex = lanes(color.matSrc == GX_SRC_VTX, alpha.matSrc == GX_SRC_VTX);
        out.ambVertex = lanes(color.ambSrc == GX_SRC_VTX, alpha.ambSrc == GX_SRC_VTX);
        out.fromVertex = color.matSrc == GX_SRC_VTX || color.ambSrc == GX_SRC_VTX ||
                         alpha.matSrc == GX_SRC_VTX || alpha.ambSrc == GX_SRC_VTX;
        out.mat = bytesOf(p.matColor[index]);
        // Each byte over 255 rounds as its fraction in the table does.
        out.amb = bytesOf(p.ambColor[index]) / 255.0f;
    }
}

void GXRasteriser::resolveTexGens()
{
    GXPipelineState const& p = mState->pipeline;
    for (u32 i = 0; i < p.numTexGens; ++i)
    {
        GXTexGenState const& gen = p.texGens[i];
        TexGen& out = mTexGens[i];
        out.index = 0;
        out.source = TexGen::Source::none;
        if (gen.src == GX_TG_POS)
        {
            out.source = TexGen::Source::position;
        }
        else if (gen.src == GX_TG_NRM || gen.src == GX_TG_BINRM || gen.src == GX_TG_TANGENT)
        {
            out.source = TexGen::Source::normal;
        }
        else if (gen.src >= GX_TG_TEX0 && gen.src <= GX_TG_TEX7)
        {
            out.source = TexGen::Source::texCoord;
            out.index = gen.src - GX_TG_TEX0;
        }
        else if (gen.src >= GX_TG_TEXCOORD0 && gen.src <= GX_TG_TEXCOORD6)
        {
            out.source = TexGen::Source::generated;
            out.index = gen.src - GX_TG_TEXCOORD0;
        }
        u32 const mtx = gen.mtx <= GX_IDENTITY ? gen.mtx : GX_IDENTITY;
        bool const matrix = gen.type == GX_TG_MTX3x4 || gen.type == GX_TG_MTX2x4;
        out.kind = gen.type == GX_TG_SRTG     ? TexGen::Kind::color
                   : gen.type == GX_TG_MTX3x4 ? TexGen::Kind::matrix3
                   : gen.type == GX_TG_MTX2x4 ? TexGen::Kind::matrix2
                                              : TexGen::Kind::copy; // embossing offsets are not modelled
        out.matrix = matrix ? columnsOf(&mState->posMtx[mtx], gen.type == GX_TG_MTX3x4 ? 3 : 2) : Columns{};
        out.normalize = gen.normalize;
        out.post = gen.postMtx >= GX_PTTEXMTX0 && gen.postMtx <= GX_PTTEXMTX19;
        out.postMatrix = out.post ? columnsOf(&mState->postMtx[gen.postMtx - GX_PTTEXMTX0], 3) : Columns{};
    }
}

void GXRasteriser::light(GXRecordVertex const& in, F4 eye, F4 normal, Vertex& out) const
{
    for (u32 index = mChannelCount; index < 2; ++index)
    {
        std::fill_n(&out.attr[kColorAttr + 4 * index], 4, 0.0f);
    }
    for (u32 index = 0; index < mChannelCount; ++index)
    {
        LitChannel const& c = mChannels[index];
        // Red, green and blue from the colour channel's sources, alpha from the alpha channel's.
        F4 mat = c.mat;
        F4 amb = c.amb;
        if (c.fromVertex)
        {
            F4 const vertex = bytesOf(in.color[index]);
            mat = c.matVertex != 0 ? vertex : mat;
            amb = c.ambVertex != 0 ? vertex / 255.0f : amb;
        }
        F4 lit = {1.0f, 1.0f, 1.0f, 1.0f};
        if (c.color != nullptr)
        {
            lit = amb + lightSum(*c.color, eye, normal);
            lit[3] = c.alphaShares ? lit[3] : 1.0f;
        }
        if (c.alpha != nullptr)
        {
            lit[3] = amb[3] + lightSum(*c.alpha, eye, normal)[3];
        }
        F4 const zero = {};
        F4 const one = {1.0f, 1.0f, 1.0f, 1.0f};
        // Clamped to [0, 1] as std::clamp does, a NaN kept.
        F4 const color = mat * (lit < zero ? zero : one < lit ? one : lit);
        std::memcpy(&out.attr[kColorAttr + 4 * index], &color, sizeof color);
    }
}

GXRasteriser::F4 GXRasteriser::lightSum(GXChanState const& chan, F4 eye, F4 normal) const
{
    F4 sum = {};
    for (u32 mask = chan.lightMask & 255u; mask != 0; mask &= mask - 1)
    {
        int const slot = std::countr_zero(mask);
        Light const& l = mLights[slot];
        F4 toLight = l.pos - eye;
        f32 const distance = std::sqrt(dot3(toLight, toLight));
        f32 const toUnit = distance > 0.0f ? 1.0f / distance : 0.0f;
        toLight *= toUnit;
        f32 const nDotL = dot3(normal, toLight);
        f32 const diffuse = chan.diffFn == GX_DF_NONE   ? 1.0f
                            : chan.diffFn == GX_DF_SIGN ? nDotL
                                                        : std::max(0.0f, nDotL);
        f32 attenuation = 1.0f;
        if (chan.attnFn != GX_AF_NONE)
        {
            // Spot: angle to the light's direction and distance; specular: the normal against the
            // light's direction (its half angle) for both.
            F4 const dir = l.dir;
            f32 const cosine =
                chan.attnFn == GX_AF_SPOT ? -dot3(toLight, dir) : std::max(0.0f, dot3(normal, dir));
            f32 const d = chan.attnFn == GX_AF_SPOT ? distance : cosine;
            f32 const angle = std::max(0.0f, l.a[0] + l.a[1] * cosine + l.a[2] * cosine * cosine);
            f32 const falloff = l.k[0] + l.k[1] * d + l.k[2] * d * d;
            attenuation = falloff > 0.0f ? angle / falloff : 0.0f;
        }
        sum += l.color * diffuse * attenuation;
    }
    return sum;
}

void GXRasteriser::generateTexCoords(GXRecordVertex const& in, Vertex& out) const
{
    u32 const count = mState->pipeline.numTexGens;
    for (u32 i = 0; i < count; ++i)
    {
        TexGen const& gen = mTexGens[i];
        f32 src[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        switch (gen.source)
        {
        case TexGen::Source::position:
            std::copy_n(in.pos, 3, src);
            break;
        case TexGen::Source::normal:
            std::copy_n(in.nrm, 3, src);
            break;
        case TexGen::Source::texCoord:
            std::copy_n(in.tex[gen.index], 2, src);
            break;
        case TexGen::Source::generated:
            std::copy_n(&out.attr[kTexAttr + 3 * gen.index], 2, src);
            break;
        default:
            break;
        }
        f32* const stq = &out.attr[kTexAttr + 3 * i];
        F4 const product = mul(gen.matrix, src[0], src[1], src[2], src[3]);
        switch (gen.kind)
        {
        case TexGen::Kind::color:
            stq[0] = out.attr[kColorAttr] / 255.0f;
            stq[1] = out.attr[kColorAttr + 1] / 255.0f;
            stq[2] = 1.0f;
            break;
        case TexGen::Kind::matrix3:
            std::memcpy(stq, &product, 3 * sizeof(f32));
            break;
        case TexGen::Kind::matrix2:
            std::memcpy(stq, &product, 2 * sizeof(f32));
            stq[2] = 1.0f;
            break;
        default:
            std::copy_n(src, 3, stq);
            break;
        }
        if (gen.normalize)
        {
            f32 v[3] = {stq[0], stq[1], stq[2]};
            normalise(v);
            std::copy_n(v, 3, stq);
        }
        if (gen.post)
        {
            F4 const posted = mul(gen.postMatrix, stq[0], stq[1], stq[2], 1.0f);
            std::memcpy(stq, &posted, 3 * sizeof(f32));
        }
    }
}

void GXRasteriser::drawTriangle(Vertex const& a, Vertex const& b, Vertex const& c)
{
    if (mState->pipeline.cullMode == GX_CULL_ALL)
    {
        return;
    }
    if ((a.outside | b.outside | c.outside) == 0)
    {
        fillTriangle(toScreen(a), toScreen(b), toScreen(c));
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
                mClipB.push_back(lerp(from, to, df / (df - dt), 4 * mAttrFours));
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
    Viewport const& vp = mViewport;
    f32 const w = v.clip[3] > 1e-20f ? v.clip[3] : 1e-20f;
    ScreenVertex s;
    s.invW = w == 1.0f ? 1.0f : 1.0f / w; // no divide under an orthographic projection
    s.x = vp.left + vp.halfWidth * (1.0f + v.clip[0] * s.invW);
    s.y = vp.top + vp.halfHeight * (1.0f - v.clip[1] * s.invW);
    s.z = std::clamp((vp.far + v.clip[2] * s.invW * vp.depthRange) * kDepthMax, 0.0f, kDepthMax);
    for (int const four : std::span(mReadFours, static_cast<std::size_t>(mReadFourCount)))
    {
        F4 a;
        std::memcpy(&a, &v.attr[four], sizeof a);
        a *= s.invW;
        std::memcpy(&s.attr[four], &a, sizeof a);
    }
    return s;
}

namespace
{
// Quotient rounded down, for a positive divisor.
int64_t floorDiv(int64_t n, int64_t d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// floor(value / divisor) of an edge's value at a row's pixel 0, stepped from row to row by its
// exact quotient and remainder, so that no row divides.
struct RowQuotient
{
    int64_t q;
    int64_t r; // 0 <= r < d
    int64_t stepQ;
    int64_t stepR; // 0 <= stepR < d
    int64_t d;

    RowQuotient(int64_t value, int64_t step, int64_t divisor) : d(divisor)
    {
        divide(value, q, r);
        divide(step, stepQ, stepR);
    }

    // floor(n / d) and its remainder, through a divide in double precision, which is quicker than
    // an integer one: every edge value is far inside 2^53, so that the quotient it rounds and cuts
    // towards zero is at most two off, which the remainder puts right.
    void divide(int64_t n, int64_t& quotient, int64_t& remainder) const
    {
        quotient = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
        remainder = n - quotient * d;
        while (remainder < 0)
        {
            --quotient;
            remainder += d;
        }
        while (remainder >= d)
        {
            ++quotient;
            remainder -= d;
        }
    }

    // An edge that bounds no row: its quotient stays far outside every frame buffer.
    static RowQuotient none() { return RowQuotient(int64_t{1} << 40, 0, 1); }

    // Without a branch: the remainder's carry is a 0 or 1.
    void next()
    {
        r += stepR;
        int64_t const carry = r >= d;
        q += stepQ + carry;
        r -= d & -carry;
    }
};

// The edges bounding a triangle's rows from rowBegin down: on the left those with ex > 0, on the
// right those with ex < 0. Where a side has two, they meet at its middle vertex: rows whose centre
// lies above it are bounded by the upper edge alone, the rest by the lower, since the lines cross
// only there; from switchRow on, the lower edge's bound (later) takes the upper's place.
struct RowBounds
{
    RowQuotient left;
    RowQuotient right;
    RowQuotient later;
    bool leftSwitches;
    int64_t switchRow;
};

RowBounds rowBounds(GXRasteriser::Edges const& edges, int64_t const (&vy)[3], int64_t rowBegin)
{
    auto boundAt = [&](int i, int64_t row)
    {
        return RowQuotient(edges.origin[i] + row * 16 * edges.ey[i], 16 * edges.ey[i],
                           16 * std::abs(edges.ex[i]));
    };
    int sides[2][2];
    int counts[2] = {0, 0};
    for (int i = 0; i < 3; ++i)
    {
        if (edges.ex[i] != 0)
        {
            int const side = edges.ex[i] > 0 ? 0 : 1;
            sides[side][counts[side]++] = i;
        }
    }
    // Without an edge a side bounds nothing: a zero-area triangle never gets here.
    int const two = counts[0] == 2 ? 0 : counts[1] == 2 ? 1 : -1;
    if (two < 0)
    {
        return {boundAt(sides[0][0], rowBegin), boundAt(sides[1][0], rowBegin), RowQuotient::none(), false,
                INT64_MAX};
    }
    // Edge i runs from vertex i to i + 1: of two edges the second starts where the first ends.
    int e0 = sides[two][0];
    int e1 = sides[two][1];
    if ((e0 + 1) % 3 != e1)
    {
        std::swap(e0, e1);
    }
    int const middle = e1;
    // A left edge runs up the screen (ex > 0: vertex i below i + 1), a right one down it.
    int const upper = two == 0 ? e1 : e0;
    int const lower = two == 0 ? e0 : e1;
    int64_t const switchRow = std::max(rowBegin, floorDiv(vy[middle] - 8, 16) + 1);
    RowQuotient const single = boundAt(sides[1 - two][0], rowBegin);
    RowQuotient const switching = boundAt(switchRow == rowBegin ? lower : upper, rowBegin);
    return {two == 0 ? switching : single, two == 0 ? single : switching, boundAt(lower, switchRow), two == 0,
            switchRow};
}
} // namespace

void GXRasteriser::fillTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c)
{
    Triangle t;
    if (!setUpTriangle(a, b, c, t))
    {
        return;
    }
    if (mArena != nullptr)
    {
        mArena->add(t);
        return;
    }
    fillTriangle(t);
}

bool GXRasteriser::setUpTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c,
                                 Triangle& t) const
{
    // Positions in 1/16 pixel, rounded half away from zero; the edge functions are exact
    // integers, with the top-left rule.
    auto fixed = [](f32 v) { return static_cast<int64_t>(v * 16.0f + std::copysign(0.5f, v)); };
    t.v[0] = &a;
    t.v[1] = &b;
    t.v[2] = &c;
    int64_t vx[3];
    int64_t(&vy)[3] = t.vy;
    for (int i = 0; i < 3; ++i)
    {
        vx[i] = fixed(t.v[i]->x);
        vy[i] = fixed(t.v[i]->y);
    }
    int64_t area = (vx[1] - vx[0]) * (vy[2] - vy[0]) - (vx[2] - vx[0]) * (vy[1] - vy[0]);
    if (area == 0)
    {
        return false;
    }
    // Clockwise on the screen (positive area, y down) faces the viewer.
    GXCullMode const cull = mState->pipeline.cullMode;
    if ((cull == GX_CULL_BACK && area < 0) || (cull == GX_CULL_FRONT && area > 0))
    {
        return false;
    }
    if (area < 0)
    {
        std::swap(t.v[1], t.v[2]);
        std::swap(vx[1], vx[2]);
        std::swap(vy[1], vy[2]);
        area = -area;
    }
    t.area = area;
    Edges& edges = t.edges;
    for (int i = 0; i < 3; ++i)
    {
        // Edge i runs from vertex i to i + 1; positive inside, (p - v_i) x (v_j - v_i) with y down.
        int const j = (i + 1) % 3;
        edges.ex[i] = vy[i] - vy[j];
        edges.ey[i] = vx[j] - vx[i];
        bool const topLeft = (edges.ex[i] == 0 && edges.ey[i] > 0) || edges.ex[i] > 0;
        // Edge value at the centre of pixel (0, 0), with the rule's bias.
        edges.origin[i] = (8 - vx[i]) * edges.ex[i] + (8 - vy[i]) * edges.ey[i] + (topLeft ? 0 : -1);
    }
    s32 const offX = mState->scissorOffset[0];
    s32 const offY = mState->scissorOffset[1];
    u32 const* box = mState->scissor;
    t.minX = std::max<int64_t>({std::min({vx[0], vx[1], vx[2]}) >> 4, box[0], offX});
    t.minY = std::max<int64_t>({std::min({vy[0], vy[1], vy[2]}) >> 4, box[1], offY});
    t.maxX = std::min<int64_t>(
        {(std::max({vx[0], vx[1], vx[2]}) >> 4) + 1, int64_t{box[0]} + box[2], int64_t{offX} + kGXEfbWidth});
    t.maxY = std::min<int64_t>(
        {(std::max({vy[0], vy[1], vy[2]}) >> 4) + 1, int64_t{box[1]} + box[3], int64_t{offY} + kGXEfbHeight});
    if (t.minX >= t.maxX || t.minY >= t.maxY)
    {
        return false;
    }
    // Inside edge i where 16 ex px + rowValue >= 0: from -floor(rowValue / 16 ex) on when ex is
    // positive, up to floor(rowValue / -16 ex) when it is negative. An edge along the rows allows
    // whole rows: from -floor(origin / 16 ey) on when ey is positive, up to floor(origin / -16 ey)
    // when it is negative.
    t.rowBegin = t.minY;
    t.rowEnd = t.maxY;
    for (int i = 0; i < 3; ++i)
    {
        if (edges.ex[i] == 0)
        {
            int64_t const ey = edges.ey[i];
            t.rowBegin = ey > 0 ? std::max(t.rowBegin, -floorDiv(edges.origin[i], 16 * ey)) : t.rowBegin;
            t.rowEnd = ey < 0 ? std::min(t.rowEnd, floorDiv(edges.origin[i], -16 * ey) + 1) : t.rowEnd;
        }
    }
    return t.rowBegin < t.rowEnd;
}

void GXRasteriser::fillTriangle(Triangle const& t)
{
    Edges const& edges = t.edges;
    int64_t const minX = t.minX;
    int64_t const maxX = t.maxX;
    int rowCount = 0;
    GXAffineRow* const rows = mRows.data();
    // The planes are set up at the first pixel: a small triangle often covers no pixel's centre.
    bool planes = false;
    bool affine = false;
    bool levelDepth = false; // needs no weights
    auto setUp = [&]
    {
        // From the triangle's rectangle whichever rows are drawn, so that every row's pixels are
        // the same whoever draws them.
        setUpPlanes(t.v, edges, static_cast<f32>(t.area));
        affine = mPixels.simpleStage() && mInvWPlane.d0 == 0.0f && mInvWPlane.d1 == 0.0f &&
                 beginAffine(edges, t.area, minX, t.minY, maxX - minX, t.maxY - t.minY);
        levelDepth = mZPlane.d0 == 0.0f && mZPlane.d1 == 0.0f;
        planes = true;
    };
    // Rows from up to rowEnd, all the target's: their bounds start there, as exact as if stepped
    // from the triangle's first row.
    auto fillRows = [&](int64_t py, int64_t const rowEnd) __attribute__((always_inline))
    {
        RowBounds const bounds = rowBounds(edges, t.vy, py);
        RowQuotient left = bounds.left;
        RowQuotient right = bounds.right;
        auto row = [&](int64_t y) __attribute__((always_inline))
        {
            int64_t const first = std::max(minX, -left.q);
            int64_t const last = std::min(maxX, right.q + 1);
            left.next();
            right.next();
            if (first >= last)
            {
                return;
            }
            if (!planes)
            {
                setUp();
            }
            if (affine)
            {
                int const x = static_cast<int>(first);
                rows[rowCount++] = {static_cast<int>(y), x, static_cast<int>(last),
                                    levelDepth ? mZPlane.base : depthAt(edges, x, static_cast<int>(y))};
            }
            else
            {
                shadeRow(edges, static_cast<int>(y), static_cast<int>(first), static_cast<int>(last));
            }
        };
        for (int64_t const upperEnd = std::min(bounds.switchRow, rowEnd); py < upperEnd; ++py)
        {
            row(py);
        }
        if (py < rowEnd)
        {
            (bounds.leftSwitches ? left : right) = bounds.later;
        }
        for (; py < rowEnd; ++py)
        {
            row(py);
        }
    };
    if (mTarget->bandCount == 1)
    {
        fillRows(t.rowBegin, t.rowEnd);
    }
    else
    {
        // Band by band, only the target's.
        u32 const shift = mTarget->bandShift;
        for (int64_t band = t.rowBegin >> shift; band <= (t.rowEnd - 1) >> shift; ++band)
        {
            int64_t const from = std::max(t.rowBegin, band << shift);
            if (mTarget->ownsRow(from))
            {
                fillRows(from, std::min(t.rowEnd, (band + 1) << shift));
            }
        }
    }
    if (rowCount > 0)
    {
        mPixels.shadeAffineRows(rows, rowCount, mZPlane.dx);
    }
}

void GXRasteriser::setUpPlanes(ScreenVertex const* const (&v)[3], Edges const& edges, f32 area)
{
    // Weights of vertex 0 and 1 are edge 1's and edge 2's values over the area; vertex 2 takes the rest.
    f32 const w0dx = static_cast<f32>(edges.ex[1]) * 16.0f / area;
    f32 const w0dy = static_cast<f32>(edges.ey[1]) * 16.0f / area;
    f32 const w1dx = static_cast<f32>(edges.ex[2]) * 16.0f / area;
    f32 const w1dy = static_cast<f32>(edges.ey[2]) * 16.0f / area;
    auto plane = [&](f32 a0, f32 a1, f32 a2, Plane& out)
    {
        out.base = a2;
        out.d0 = a0 - a2;
        out.d1 = a1 - a2;
        out.dx = out.d0 * w0dx + out.d1 * w1dx;
        out.dy = out.d0 * w0dy + out.d1 * w1dy;
    };
    plane(v[0]->z, v[1]->z, v[2]->z, mZPlane);
    plane(v[0]->invW, v[1]->invW, v[2]->invW, mInvWPlane);
    // The attributes four at a time, as plane() works each out.
    for (int const four : std::span(mReadFours, static_cast<std::size_t>(mReadFourCount)))
    {
        F4 a0;
        F4 a1;
        F4 a2;
        std::memcpy(&a0, &v[0]->attr[four], sizeof a0);
        std::memcpy(&a1, &v[1]->attr[four], sizeof a1);
        std::memcpy(&a2, &v[2]->attr[four], sizeof a2);
        F4 const d0 = a0 - a2;
        F4 const d1 = a1 - a2;
        F4 const dx = d0 * w0dx + d1 * w1dx;
        F4 const dy = d0 * w0dy + d1 * w1dy;
        std::memcpy(&mAttrBase[four], &a2, sizeof a2);
        std::memcpy(&mAttrD0[four], &d0, sizeof d0);
        std::memcpy(&mAttrD1[four], &d1, sizeof d1);
        std::memcpy(&mSpanAttr[1][four], &dx, sizeof dx);
        std::memcpy(&mSpanAttr[2][four], &dy, sizeof dy);
    }
    mInvArea = 1.0f / area;
    mPixels.beginPrimitive();
}

GXRasteriser::Weights GXRasteriser::weights(Edges const& edges, int x, int y) const
{
    // Exact from the integer edge values at the pixel's centre.
    int64_t const cx = static_cast<int64_t>(x) * 16;
    int64_t const cy = static_cast<int64_t>(y) * 16;
    auto weight = [&](int i)
    { return static_cast<f32>(edges.origin[i] + cx * edges.ex[i] + cy * edges.ey[i]); };
    return {weight(1) * mInvArea, weight(2) * mInvArea};
}

void GXRasteriser::shadeRow(Edges const& edges, int y, int x0, int x1)
{
    Weights const b = weights(edges, x0, y);
    auto at = [&](Plane const& p) { return p.base + b.w0 * p.d0 + b.w1 * p.d1; };
    // Four at a time: the pixels read the used attributes only, which lie in the fours read.
    auto row = [](f32 const* values, int four)
    {
        F4 v;
        std::memcpy(&v, values + four, sizeof v);
        return v;
    };
    for (int const four : std::span(mReadFours, static_cast<std::size_t>(mReadFourCount)))
    {
        F4 const v = row(mAttrBase, four) + b.w0 * row(mAttrD0, four) + b.w1 * row(mAttrD1, four);
        std::memcpy(&mSpanAttr[0][four], &v, sizeof v);
    }
    GXSpan const span{
        y, x0, x1, at(mZPlane), mZPlane.dx, {at(mInvWPlane), mInvWPlane.dx, mInvWPlane.dy}, mSpanAttr};
    mPixels.shadeInside(span); // the triangle's rows are cut to the scissor box and frame buffer
}

bool GXRasteriser::beginAffine(Edges const& edges, int64_t area, int64_t x, int64_t y, int64_t width,
                               int64_t height)
{
    // The attributes at pixel (x, y)'s centre in double precision.
    auto weight = [&](int i)
    { return static_cast<double>(edges.origin[i] + x * 16 * edges.ex[i] + y * 16 * edges.ey[i]) / area; };
    double const b0 = weight(1);
    double const b1 = weight(2);
    double value[kAttrs]; // read at the used attributes only
    int const count = mPixels.usedAttrCount();
    int const* used = mPixels.usedAttrs();
    for (int k = 0; k < count; ++k)
    {
        int const i = used[k];
        value[i] = mAttrBase[i] + b0 * mAttrD0[i] + b1 * mAttrD1[i];
    }
    return mPixels.beginAffineTriangle(mInvWPlane.base, static_cast<int>(x), static_cast<int>(y),
                                       static_cast<int>(width), static_cast<int>(height), value, mSpanAttr[1],
                                       mSpanAttr[2]);
}

f32 GXRasteriser::depthAt(Edges const& edges, int x, int y) const
{
    Weights const b = weights(edges, x, y);
    return mZPlane.base + b.w0 * mZPlane.d0 + b.w1 * mZPlane.d1;
}

void GXRasteriser::shadePixel(int x, int y, f32 z, f32 const* attr)
{
    if (!mTarget->ownsRow(y))
    {
        return;
    }
    std::copy_n(attr, kAttrs, mSpanAttr[0]);
    std::fill_n(mSpanAttr[1], kAttrs, 0.0f);
    std::fill_n(mSpanAttr[2], kAttrs, 0.0f);
    mPixels.beginPrimitive();
    mPixels.shadeSpan(GXSpan{y, x, x + 1, z, 0.0f, {1.0f, 0.0f, 0.0f}, mSpanAttr});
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
    f32 attr[kAttrs] = {};
    for (f32 step = 0.0f; step <= steps; step += 1.0f)
    {
        f32 const t = steps > 0.0f ? step / steps : 0.0f;
        f32 const invW = sa.invW + (sb.invW - sa.invW) * t;
        for (int k = 0; k < mPixels.usedAttrCount(); ++k)
        {
            int const i = mPixels.usedAttrs()[k];
            attr[i] = (sa.attr[i] + (sb.attr[i] - sa.attr[i]) * t) / invW;
        }
        shadePixel(static_cast<int>(std::floor(sa.x + (sb.x - sa.x) * t)),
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
    f32 attr[kAttrs] = {};
    for (int k = 0; k < mPixels.usedAttrCount(); ++k)
    {
        int const i = mPixels.usedAttrs()[k];
        attr[i] = s.attr[i] / s.invW;
    }
    shadePixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)), s.z, attr);
}
