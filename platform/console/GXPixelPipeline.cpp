#include "console/GXPixelPipeline.h"

#include "console/GXContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <span>

#include <xmmintrin.h>

namespace
{
// Entries of the per-pixel bank the TEV inputs are read from.
constexpr int kBankRas = 16;
constexpr int kBankTex = 20;
constexpr int kBankKonst = 24;
constexpr int kBankOne = 28;
constexpr int kBankHalf = 29;
constexpr int kBankZero = 30;

// A row of the run, whose rows are 16-byte aligned, told to the compiler as such. The row goes
// through a pointer first: one compiler crashes on an array given straight to the built-in when
// alignment checks are on.
template <class T> T* alignedRow(T* row)
{
    return static_cast<T*>(__builtin_assume_aligned(row, 16));
}

int channelOf(GXColor c, int i)
{
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

u8 colorBank(GXTevColorArg arg, int ch)
{
    switch (arg)
    {
    case GX_CC_CPREV:
    case GX_CC_C0:
    case GX_CC_C1:
    case GX_CC_C2:
        return static_cast<u8>(arg / 2 * 4 + ch);
    case GX_CC_APREV:
    case GX_CC_A0:
    case GX_CC_A1:
    case GX_CC_A2:
        return static_cast<u8>(arg / 2 * 4 + 3);
    case GX_CC_TEXC:
        return static_cast<u8>(kBankTex + ch);
    case GX_CC_TEXA:
        return kBankTex + 3;
    case GX_CC_RASC:
        return static_cast<u8>(kBankRas + ch);
    case GX_CC_RASA:
        return kBankRas + 3;
    case GX_CC_ONE:
        return kBankOne;
    case GX_CC_HALF:
        return kBankHalf;
    case GX_CC_KONST:
        return static_cast<u8>(kBankKonst + ch);
    default:
        return kBankZero;
    }
}

u8 alphaBank(GXTevAlphaArg arg)
{
    switch (arg)
    {
    case GX_CA_APREV:
    case GX_CA_A0:
    case GX_CA_A1:
    case GX_CA_A2:
        return static_cast<u8>(arg * 4 + 3);
    case GX_CA_TEXA:
        return kBankTex + 3;
    case GX_CA_RASA:
        return kBankRas + 3;
    case GX_CA_KONST:
        return kBankKonst + 3;
    default:
        return kBankZero;
    }
}

inline bool compare(GXCompare func, u32 a, u32 b)
{
    // The functions' bits are less (1), equal (2) and greater (4); anything else passes.
    u32 const bit = static_cast<u32>(a >= b) + static_cast<u32>(a > b);
    return func > GX_ALWAYS || ((func >> bit) & 1) != 0;
}

int wrapCoord(int i, int size, GXTexWrapMode mode)
{
    switch (mode)
    {
    case GX_REPEAT:
        return (size & (size - 1)) == 0 ? i & (size - 1) : ((i % size) + size) % size;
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

// Ordered dither: the 4x4 Bayer matrix's thresholds, in sixteenths of a quantisation step.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The value kept with the bits given, widened back to 8 bits: rounded to the nearest level, or
// with dither to the level below or above as the threshold (in 1/32 of a step) says.
constexpr int quantise(int value, int bits, int threshold)
{
    int const levels = (1 << bits) - 1;
    int const q = std::min(levels, (value * levels * 32 + threshold * 255) / (255 * 32));
    return (q * 255 + levels / 2) / levels;
}

// Every value quantised to 5 and to 6 bits at every threshold, looked up per pixel and channel.
constexpr auto kQuantised = []
{
    std::array<std::array<std::array<u8, 256>, 32>, 2> table{};
    for (int bits = 5; bits <= 6; ++bits)
    {
        for (int threshold = 0; threshold < 32; ++threshold)
        {
            for (int value = 0; value < 256; ++value)
            {
                table[bits - 5][threshold][value] = static_cast<u8>(quantise(value, bits, threshold));
            }
        }
    }
    return table;
}();

// The pixel's threshold: its entry of the dither matrix, or a half step without dither.
int ditherThreshold(int x, int y, bool dither)
{
    return dither ? 2 * kBayer[y & 3][x & 3] + 1 : 16;
}

inline int floorToInt(f32 v)
{
    int const i = static_cast<int>(v);
    return v < static_cast<f32>(i) ? i - 1 : i;
}

// A texel's R, G, B and A as the four 16-bit lanes of a vector: filters and modulation multiply
// all four at once, and no lane's product (at most 255 x 256) reaches the next. Texels are kept as
// colour words and widened where they are filtered.
using Lanes = u16 __attribute__((vector_size(8)));

// A colour word's bytes widened to lanes, and back: filtered values never exceed 255.
[[gnu::always_inline]] inline Lanes lanesOf(u32 texel)
{
    __m128i const wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), _mm_setzero_si128());
    return reinterpret_cast<Lanes>(_mm_cvtsi128_si64(wide));
}

[[gnu::always_inline]] inline u32 texelOf(Lanes lanes)
{
    __m128i const wide = _mm_cvtsi64_si128(reinterpret_cast<long long>(lanes));
    return static_cast<u32>(_mm_cvtsi128_si32(_mm_packus_epi16(wide, wide)));
}

// Blends two texels (or filtered colours) lane by lane; weight 0 to 256 of the second.
[[gnu::always_inline]] inline Lanes blendLanes(Lanes a, Lanes b, int weight)
{
    u16 const w = static_cast<u16>(weight);
    return (a * static_cast<u16>(256 - w) + b * w + 128) >> 8;
}

inline u32 blendLanes(u32 a, u32 b, int weight)
{
    return texelOf(blendLanes(lanesOf(a), lanesOf(b), weight));
}

// Bilinear filter of texels t00, t01 (row 0) and t10, t11 (row 1); weights in 1/256 of the second.
[[gnu::always_inline]] inline Lanes bilinear(Lanes t00, Lanes t01, Lanes t10, Lanes t11, int ax, int ay)
{
    u16 const wx = static_cast<u16>(ax);
    u16 const rest = static_cast<u16>(256 - wx);
    Lanes const top = (t00 * rest + t01 * wx) >> 8;
    Lanes const bottom = (t10 * rest + t11 * wx) >> 8;
    return blendLanes(top, bottom, ay);
}

[[gnu::always_inline]] inline u32 bilinear(u32 t00, u32 t01, u32 t10, u32 t11, int ax, int ay)
{
    return texelOf(bilinear(lanesOf(t00), lanesOf(t01), lanesOf(t10), lanesOf(t11), ax, ay));
}

GXTexelLevel levelView(GXDecodedTexture const& texture, GXTexObj const& object, u32 level)
{
    int const w = static_cast<int>(texture.levelWidth[level]);
    int const h = static_cast<int>(texture.levelHeight[level]);
    auto mask = [](int size, GXTexWrapMode mode)
    { return mode == GX_REPEAT && (size & (size - 1)) == 0 ? size - 1 : -1; };
    return {texture.texels.data() + texture.levelOffset[level],
            w,
            h,
            object.wrapS,
            object.wrapT,
            mask(w, object.wrapS),
            mask(h, object.wrapT)};
}

[[gnu::always_inline]] inline int wrapFast(int i, int mask, int size, GXTexWrapMode mode)
{
    return mask >= 0 ? i & mask : wrapCoord(i, size, mode);
}

// Filters a level at (fu, fv) in 1/256 texel, linear look-ups already moved half a texel back.
[[gnu::always_inline]] inline u32 fetchFixed(GXTexelLevel const& l, int fu, int fv, bool linear)
{
    int const x = fu >> 8;
    int const y = fv >> 8;
    if (!linear)
    {
        return l.texels[static_cast<std::size_t>(wrapFast(y, l.maskT, l.height, l.wrapT)) * l.width +
                        wrapFast(x, l.maskS, l.width, l.wrapS)];
    }
    u32 const* row0 = l.texels + static_cast<std::size_t>(wrapFast(y, l.maskT, l.height, l.wrapT)) * l.width;
    u32 const* row1 =
        l.texels + static_cast<std::size_t>(wrapFast(y + 1, l.maskT, l.height, l.wrapT)) * l.width;
    int const x0 = wrapFast(x, l.maskS, l.width, l.wrapS);
    int const x1 = wrapFast(x + 1, l.maskS, l.width, l.wrapS);
    return bilinear(row0[x0], row0[x1], row1[x0], row1[x1], fu & 255, fv & 255);
}

// Far outside the texture only the wrap matters; the bound keeps the fixed point in range.
constexpr f32 kCoordLimit = 1e6f;

// Filters a level at (u, v) in its own texels.
[[gnu::always_inline]] inline u32 fetch(GXTexelLevel const& l, f32 u, f32 v, bool linear)
{
    int const half = linear ? 128 : 0;
    // A coordinate that is not a number (a degenerate divide) reads at 0.
    auto fixed = [](f32 c)
    { return c == c ? static_cast<int>(std::clamp(c, -kCoordLimit, kCoordLimit) * 256.0f) : 0; };
    return fetchFixed(l, fixed(u) - half, fixed(v) - half, linear);
}

// Filters one level at (u, v), given in texels of level 0.
u32 sampleLevel(GXDecodedTexture const& texture, GXTexObj const& object, u32 level, f32 u, f32 v, bool linear)
{
    GXTexelLevel const view = levelView(texture, object, level);
    if (level > 0)
    {
        u *= static_cast<f32>(view.width) / static_cast<f32>(texture.width);
        v *= static_cast<f32>(view.height) / static_cast<f32>(texture.height);
    }
    return fetch(view, u, v, linear);
}

bool linearFilter(GXTexFilter filter)
{
    return filter == GX_LINEAR || filter == GX_LIN_MIP_NEAR || filter == GX_LIN_MIP_LIN;
}

// Texture look-up at (u, v) in texels of level 0: the mag filter up to level of detail 0, the min
// filter beyond, between levels when it is a mip filter. level0 is the view of level 0 the draw
// resolved.
u32 sampleTexture(GXDecodedTexture const& texture, GXTexObj const& object, GXTexelLevel const& level0, f32 u,
                  f32 v, f32 lod)
{
    if (lod <= 0.0f)
    {
        return fetch(level0, u, v, object.magFilter == GX_LINEAR);
    }
    bool const linear = linearFilter(object.minFilter);
    u32 const last = texture.levels - 1;
    switch (object.minFilter)
    {
    case GX_NEAR_MIP_NEAR:
    case GX_LIN_MIP_NEAR:
        return sampleLevel(texture, object, std::min(last, static_cast<u32>(lod + 0.5f)), u, v, linear);
    case GX_NEAR_MIP_LIN:
    case GX_LIN_MIP_LIN:
    {
        u32 const level = static_cast<u32>(lod);
        if (level >= last)
        {
            return sampleLevel(texture, object, last, u, v, linear);
        }
        int const weight = static_cast<int>((lod - static_cast<f32>(level)) * 256.0f);
        return blendLanes(sampleLevel(texture, object, level, u, v, linear),
                          sampleLevel(texture, object, level + 1, u, v, linear), weight);
    }
    default:
        return fetch(level0, u, v, linear);
    }
}

int lane(u32 texel, int ch)
{
    return static_cast<int>((texel >> (8 * ch)) & 255);
}

bool alphaPasses(GXPipelineState const& p, int alpha)
{
    bool const pass0 = compare(p.alphaComp0, static_cast<u32>(alpha), p.alphaRef0);
    bool const pass1 = compare(p.alphaComp1, static_cast<u32>(alpha), p.alphaRef1);
    return p.alphaOp == GX_AOP_AND   ? pass0 && pass1
           : p.alphaOp == GX_AOP_OR  ? pass0 || pass1
           : p.alphaOp == GX_AOP_XOR ? pass0 != pass1
                                     : pass0 == pass1;
}

// Eight pixels' values of one bank entry, unsigned for the products that fill 16 bits, and four
// pixels' floats. The run's rows are read and written through these in whole blocks.
using Block = s16 __attribute__((vector_size(16)));
using UBlock = u16 __attribute__((vector_size(16)));
using Floats = f32 __attribute__((vector_size(16)));
using Ints = s32 __attribute__((vector_size(16)));
constexpr int kBlock = 8;

template <typename V, typename T> [[gnu::always_inline]] inline V load(T const* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V, typename T> [[gnu::always_inline]] inline void store(T* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

// The run's count rounded up to whole blocks.
inline int blocksOf(int count)
{
    return (count + kBlock - 1) & -kBlock;
}

// kCount attributes of a run's pixels, each its value plus its step times the pixel's offset, times
// the pixel's w: a block's offsets and w are read once for all of them.
template <int kCount>
[[gnu::always_inline]] inline void interpolateRows(f32 const* offsets, f32 const* ws, int blocks,
                                                   Floats const (&value)[kCount],
                                                   Floats const (&step)[kCount], f32* const (&out)[kCount])
{
    for (int k = 0; k < blocks; k += kBlock)
    {
        Floats const offset[2] = {load<Floats>(offsets + k), load<Floats>(offsets + k + 4)};
        Floats const w[2] = {load<Floats>(ws + k), load<Floats>(ws + k + 4)};
        for (int j = 0; j < kCount; ++j)
        {
            store(out[j] + k, (value[j] + step[j] * offset[0]) * w[0]);
            store(out[j] + k + 4, (value[j] + step[j] * offset[1]) * w[1]);
        }
    }
}

[[gnu::always_inline]] inline Block splat(int value)
{
    s16 const v = static_cast<s16>(value);
    return Block{v, v, v, v, v, v, v, v};
}

[[gnu::always_inline]] inline Block clampBlock(GXTevOpState const& op, Block value)
{
    Block const low = splat(op.clamp ? 0 : -1024);
    Block const high = splat(op.clamp ? 255 : 1023);
    Block const raised = value < low ? low : value;
    return raised > high ? high : raised;
}

// d + (1 - c) a + c b with bias, scale and clamp for eight pixels: the products of 8-bit inputs and weights
// up to 256 fill 16 unsigned bits, and the sum, biased and scaled, stays inside 16 signed bits.
[[gnu::always_inline]] inline Block sumBlock(GXTevOpState const& op, Block a, Block b, Block c, Block d)
{
    UBlock const ua = reinterpret_cast<UBlock>(a & 255);
    UBlock const ub = reinterpret_cast<UBlock>(b & 255);
    UBlock const uc = reinterpret_cast<UBlock>(c & 255);
    UBlock const cw = uc + (uc >> 7);
    Block const lerp = reinterpret_cast<Block>((ua * (256 - cw) + ub * cw) >> 8);
    Block value = op.op == GX_TEV_SUB ? d - lerp : d + lerp;
    value += splat(op.bias == GX_TB_ADDHALF ? 128 : op.bias == GX_TB_SUBHALF ? -128 : 0);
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
    return clampBlock(op, value);
}

// All ones in the lanes where a compare of red, green-red or blue-green-red holds between A and B.
[[gnu::always_inline]] inline Block compareAllMask(GXTevOp op, Block const (&a)[3], Block const (&b)[3])
{
    int const channels = op <= GX_TEV_COMP_R8_EQ ? 1 : op <= GX_TEV_COMP_GR16_EQ ? 2 : 3;
    UBlock left = reinterpret_cast<UBlock>(a[0] & 255);
    UBlock right = reinterpret_cast<UBlock>(b[0] & 255);
    if (channels >= 2)
    {
        left |= reinterpret_cast<UBlock>((a[1] & 255) << 8);
        right |= reinterpret_cast<UBlock>((b[1] & 255) << 8);
    }
    Block greater = left > right;
    Block equal = left == right;
    if (channels == 3)
    {
        Block const highLeft = a[2] & 255;
        Block const highRight = b[2] & 255;
        greater = (highLeft > highRight) | ((highLeft == highRight) & greater);
        equal &= highLeft == highRight;
    }
    return (op & 1) != 0 ? equal : greater;
}

// The compare of one channel on its own.
[[gnu::always_inline]] inline Block compareEachMask(GXTevOp op, Block a, Block b)
{
    return (op & 1) != 0 ? (a & 255) == (b & 255) : (a & 255) > (b & 255);
}

// A compare's result: D, plus C where the compare holds.
[[gnu::always_inline]] inline Block comparedBlock(GXTevOpState const& op, Block mask, Block c, Block d)
{
    return clampBlock(op, d + (mask & (c & 255)));
}

// A texture axis as the run's fetches wrap it: by a mask, clamped, or by the wrap mode lane by lane.
struct Axis
{
    int mask;
    int size;
    GXTexWrapMode mode;
};

[[gnu::always_inline]] inline Ints wrapAxis(Ints i, Axis const& axis)
{
    if (axis.mask >= 0)
    {
        return i & axis.mask;
    }
    if (axis.mode == GX_CLAMP)
    {
        Ints const low = i < 0 ? Ints{} : i;
        return low > axis.size - 1 ? Ints{} + (axis.size - 1) : low;
    }
    for (int lane = 0; lane < 4; ++lane)
    {
        i[lane] = wrapCoord(i[lane], axis.size, axis.mode);
    }
    return i;
}

// fetch's fixed point for four coordinates: bounded, and 0 for a coordinate that is not a number
// (maxps gives its second operand then, and the last mask clears it).
[[gnu::always_inline]] inline Ints fixedOf(Floats c)
{
    __m128 const bounded = _mm_min_ps(_mm_max_ps(c, _mm_set1_ps(-kCoordLimit)), _mm_set1_ps(kCoordLimit));
    Ints const fixed = __builtin_convertvector(Floats(bounded) * 256.0f, Ints);
    return fixed & reinterpret_cast<Ints>(c == c);
}

// Four pixels' colour words, and their bytes; eight bytes widen to the lanes of two pixels.
using Quad = u32 __attribute__((vector_size(16)));
using QuadBytes = u8 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline UBlock lowPair(QuadBytes bytes)
{
    return reinterpret_cast<UBlock>(_mm_unpacklo_epi8(reinterpret_cast<__m128i>(bytes), _mm_setzero_si128()));
}

[[gnu::always_inline]] inline UBlock highPair(QuadBytes bytes)
{
    return reinterpret_cast<UBlock>(_mm_unpackhi_epi8(reinterpret_cast<__m128i>(bytes), _mm_setzero_si128()));
}

// (a * (256 - w) + b * w + round) >> 8 lane by lane with one product: the sum, at most 255 x 256
// plus round, fits 16 bits, so working it out as a * 256 + (b - a) * w modulo 2^16 gives it exactly.
[[gnu::always_inline]] inline UBlock lerpLanes(UBlock a, UBlock b, UBlock w, u16 round)
{
    return ((a << 8) + (b - a) * w + round) >> 8;
}

// bilinear for two pixels at once: their corner texels and their weights, each weight in the
// four lanes of its pixel.
[[gnu::always_inline]] inline UBlock bilinearPair(UBlock t00, UBlock t01, UBlock t10, UBlock t11, UBlock wx,
                                                  UBlock wy)
{
    return lerpLanes(lerpLanes(t00, t01, wx, 0), lerpLanes(t10, t11, wx, 0), wy, 128);
}

// Each of four pixels' fractions (the low 8 bits of its 32) spread over its four lanes: pixels 0
// and 1, then 2 and 3.
[[gnu::always_inline]] inline void spreadWeights(Ints fraction, UBlock (&pairs)[2])
{
    __m128i const words = _mm_packs_epi32(reinterpret_cast<__m128i>(fraction & 255), _mm_setzero_si128());
    __m128i const twice = _mm_unpacklo_epi16(words, words);
    pairs[0] = reinterpret_cast<UBlock>(_mm_unpacklo_epi32(twice, twice));
    pairs[1] = reinterpret_cast<UBlock>(_mm_unpackhi_epi32(twice, twice));
}

// The texels at first and at second, each with its right neighbour: two pixels' top or bottom
// pairs, one pixel's in the low eight bytes and the other's in the high.
[[gnu::always_inline]] inline __m128i neighbours(u32 const* texels, int first, int second)
{
    __m128i const low = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(texels + first));
    return _mm_castps_si128(
        _mm_loadh_pi(_mm_castsi128_ps(low), reinterpret_cast<__m64 const*>(texels + second)));
}

// bilinear for pixels p and p + 1 from their neighbour pairs in rows 0 and 1: the pairs widen to
// each pixel's left and right texel, which are then sorted into lefts and rights.
[[gnu::always_inline]] inline UBlock bilinearNeighbours(__m128i row0, __m128i row1, UBlock wx, UBlock wy)
{
    auto across = [&](__m128i pairs)
    {
        __m128i const one = reinterpret_cast<__m128i>(lowPair(reinterpret_cast<QuadBytes>(pairs)));
        __m128i const other = reinterpret_cast<__m128i>(highPair(reinterpret_cast<QuadBytes>(pairs)));
        return lerpLanes(reinterpret_cast<UBlock>(_mm_unpacklo_epi64(one, other)),
                         reinterpret_cast<UBlock>(_mm_unpackhi_epi64(one, other)), wx, 0);
    };
    return lerpLanes(across(row0), across(row1), wy, 128);
}

// Four indices out of their vector through two 64-bit moves.
[[gnu::always_inline]] inline void lanesOut(Ints at, int (&out)[4])
{
    auto const low = static_cast<u64>(_mm_cvtsi128_si64(reinterpret_cast<__m128i>(at)));
    auto const high = static_cast<u64>(
        _mm_cvtsi128_si64(_mm_unpackhi_epi64(reinterpret_cast<__m128i>(at), reinterpret_cast<__m128i>(at))));
    out[0] = static_cast<int>(static_cast<u32>(low));
    out[1] = static_cast<int>(static_cast<u32>(low >> 32));
    out[2] = static_cast<int>(static_cast<u32>(high));
    out[3] = static_cast<int>(static_cast<u32>(high >> 32));
}

// How a run's fetches wrap both axes: by masks (sizes powers of two), clamped to sizes that fit
// 16 bits, or each axis as its level says.
enum class FetchWrap : u8
{
    masked,
    clamped,
    general,
};

// i and i + 1 clamped to 0 to size - 1, with size at most 32768: saturated to 16 bits, which keeps
// what the clamp gives, and clamped in one register.
[[gnu::always_inline]] inline void clampPair(Ints i, int size, Ints& first, Ints& second)
{
    __m128i const words = _mm_packs_epi32(reinterpret_cast<__m128i>(i), reinterpret_cast<__m128i>(i + 1));
    __m128i const clamped = _mm_min_epi16(_mm_max_epi16(words, _mm_setzero_si128()),
                                          _mm_set1_epi16(static_cast<short>(size - 1)));
    first = reinterpret_cast<Ints>(_mm_unpacklo_epi16(clamped, _mm_setzero_si128()));
    second = reinterpret_cast<Ints>(_mm_unpackhi_epi16(clamped, _mm_setzero_si128()));
}

// fetchRow for one filter and one way of wrapping. The masked and clamped loops ask nothing per
// block but whether the four pixels' right neighbours follow them in memory.
template <bool kLinear, FetchWrap kWrap>
void fetchRowOf(GXTexelLevel const& l, f32 const* u, f32 const* v, int count, u32* out)
{
    constexpr bool kMasked = kWrap == FetchWrap::masked;
    Axis const s{l.maskS, l.width, l.wrapS};
    Axis const t{l.maskT, l.height, l.wrapT};
    // An axis's texel i and the one after it.
    auto wrapPair = [&](Ints i, Axis const& axis, Ints& first, Ints& second)
    {
        if constexpr (kMasked)
        {
            first = i & axis.mask;
            second = (i + 1) & axis.mask;
        }
        else if constexpr (kWrap == FetchWrap::clamped)
        {
            clampPair(i, axis.size, first, second);
        }
        else
        {
            first = wrapAxis(i, axis);
            second = kLinear ? wrapAxis(i + 1, axis) : first;
        }
    };
    // Rows of a power-of-two width are found by a shift.
    auto const width = static_cast<unsigned>(l.width);
    int const shift = kMasked || std::has_single_bit(width) ? std::countr_zero(width) : -1;
    auto rowOf = [&](Ints y) { return kMasked || shift >= 0 ? y << shift : y * l.width; };
    auto gather = [&](Ints at)
    {
        int i[4];
        lanesOut(at, i);
        return reinterpret_cast<QuadBytes>(
            Quad{l.texels[i[0]], l.texels[i[1]], l.texels[i[2]], l.texels[i[3]]});
    };
    constexpr int kHalf = kLinear ? 128 : 0;
    for (int k = 0; k < count; k += 4)
    {
        Ints const fu = fixedOf(load<Floats>(u + k)) - kHalf;
        Ints const fv = fixedOf(load<Floats>(v + k)) - kHalf;
        Ints x0;
        Ints x1;
        Ints y0;
        Ints y1;
        wrapPair(fu >> 8, s, x0, x1);
        wrapPair(fv >> 8, t, y0, y1);
        Ints const row0 = rowOf(y0);
        if constexpr (!kLinear)
        {
            store(out + k, gather(row0 + x0));
            continue;
        }
        Ints const row1 = rowOf(y1);
        UBlock wx[2];
        UBlock wy[2];
        spreadWeights(fu, wx);
        spreadWeights(fv, wy);
        Ints const at0 = row0 + x0;
        Ints const at1 = row1 + x0;
        UBlock low;
        UBlock high;
        // Away from the edges each texel's right neighbour is the next in memory: one load each row.
        if (_mm_movemask_epi8(reinterpret_cast<__m128i>(x1 - x0 == 1)) == 0xFFFF)
        {
            int top[4];
            int bottom[4];
            lanesOut(at0, top);
            lanesOut(at1, bottom);
            low = bilinearNeighbours(neighbours(l.texels, top[0], top[1]),
                                     neighbours(l.texels, bottom[0], bottom[1]), wx[0], wy[0]);
            high = bilinearNeighbours(neighbours(l.texels, top[2], top[3]),
                                      neighbours(l.texels, bottom[2], bottom[3]), wx[1], wy[1]);
        }
        else
        {
            QuadBytes const corner[4] = {gather(at0), gather(row0 + x1), gather(at1), gather(row1 + x1)};
            low = bilinearPair(lowPair(corner[0]), lowPair(corner[1]), lowPair(corner[2]), lowPair(corner[3]),
                               wx[0], wy[0]);
            high = bilinearPair(highPair(corner[0]), highPair(corner[1]), highPair(corner[2]),
                                highPair(corner[3]), wx[1], wy[1]);
        }
        store(out + k, _mm_packus_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(high)));
    }
}

template <bool kLinear>
void fetchRowWrapped(GXTexelLevel const& l, f32 const* u, f32 const* v, int count, u32* out)
{
    if (l.maskS >= 0 && l.maskT >= 0)
    {
        fetchRowOf<kLinear, FetchWrap::masked>(l, u, v, count, out);
    }
    else if (l.wrapS == GX_CLAMP && l.wrapT == GX_CLAMP && l.width > 0 && l.height > 0 && l.width <= 32768 &&
             l.height <= 32768)
    {
        fetchRowOf<kLinear, FetchWrap::clamped>(l, u, v, count, out);
    }
    else
    {
        fetchRowOf<kLinear, FetchWrap::general>(l, u, v, count, out);
    }
}

// Filters a level at count coordinates (u, v) in its own texels, as fetch does one.
void fetchRow(GXTexelLevel const& l, bool linear, f32 const* u, f32 const* v, int count, u32* out)
{
    linear ? fetchRowWrapped<true>(l, u, v, count, out) : fetchRowWrapped<false>(l, u, v, count, out);
}

// Eight colour words' R, G, B and A bytes as four rows of eight: interleaving bytes three times
// sorts them by channel.
void transposeTexels(u32 const* texels, s16* const (&rows)[4], int k)
{
    auto low = [](QuadBytes a, QuadBytes b)
    { return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23); };
    auto high = [](QuadBytes a, QuadBytes b)
    { return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31); };
    QuadBytes const in0 = load<QuadBytes>(texels + k);
    QuadBytes const in1 = load<QuadBytes>(texels + k + 4);
    QuadBytes const t0 = low(in0, in1);
    QuadBytes const t1 = high(in0, in1);
    QuadBytes const s0 = low(t0, t1);
    QuadBytes const s1 = high(t0, t1);
    QuadBytes const redGreen = low(s0, s1);
    QuadBytes const blueAlpha = high(s0, s1);
    store(rows[0] + k, reinterpret_cast<Block>(lowPair(redGreen)));
    store(rows[1] + k, reinterpret_cast<Block>(highPair(redGreen)));
    store(rows[2] + k, reinterpret_cast<Block>(lowPair(blueAlpha)));
    store(rows[3] + k, reinterpret_cast<Block>(highPair(blueAlpha)));
}
} // namespace

bool GXPixelPipeline::resolveTextures(GXState const& state, GXTextureCache& cache,
                                      GXDecodedTexture const* (&decoded)[GX_MAX_TEXMAP])
{
    GXPipelineState const& p = state.pipeline;
    std::fill(std::begin(decoded), std::end(decoded), nullptr);
    auto resolve = [&](u32 map)
    {
        if (map >= GX_MAX_TEXMAP || decoded[map] != nullptr)
        {
            return true;
        }
        if (!state.texMapLoaded[map])
        {
            gxError("TEV stage reads a texture map with no texture loaded");
            return false;
        }
        decoded[map] = cache.get(state.texMaps[map]);
        return decoded[map] != nullptr;
    };
    u32 const indirectCount = std::min<u32>(p.numIndStages, GX_MAX_INDTEXSTAGE);
    for (u32 k = 0; k < indirectCount; ++k)
    {
        if (!resolve(p.indStages[k].map))
        {
            return false;
        }
    }
    u32 const stageCount = std::min<u32>(p.numTevStages, GX_MAX_TEVSTAGE);
    for (u32 s = 0; s < stageCount; ++s)
    {
        if (!resolve(p.tev[s].map))
        {
            return false;
        }
    }
    return true;
}

bool GXPixelPipeline::prepare(GXDrawTarget const& target)
{
    mState = target.state;
    mColors = target.colors;
    mDepths = target.depths;
    GXDecodedTexture const* resolved[GX_MAX_TEXMAP];
    if (target.resolved != nullptr)
    {
        std::copy_n(target.resolved, GX_MAX_TEXMAP, resolved);
    }
    else if (!resolveTextures(*mState, *target.textures, resolved))
    {
        return false;
    }
    GXPipelineState const& p = mState->pipeline;
    mUsedCount = 0;
    std::fill(std::begin(mUsedMark), std::end(mUsedMark), false);
    std::fill(std::begin(mTextures), std::end(mTextures), Texture{});
    for (int r = 0; r < 4; ++r)
    {
        for (int ch = 0; ch < 4; ++ch)
        {
            mRegisters[r * 4 + ch] = channelOf(p.tevRegs[r], ch);
        }
    }
    std::fill_n(mRun.bank[kBankOne], kRun, 255);
    std::fill_n(mRun.bank[kBankHalf], kRun, 128);
    std::fill_n(mRun.bank[kBankZero], kRun, 0);
    mIndirectCount = std::min<u32>(p.numIndStages, GX_MAX_INDTEXSTAGE);
    for (u32 k = 0; k < mIndirectCount; ++k)
    {
        GXIndStageState const& in = p.indStages[k];
        IndirectStage& out = mIndirect[k];
        out.coord = in.coord < p.numTexGens ? kGXTexAttr + 3 * static_cast<int>(in.coord) : -1;
        out.q = out.coord >= 0 && p.texGens[in.coord].type != GX_TG_MTX2x4 &&
                p.texGens[in.coord].type != GX_TG_SRTG;
        useAttr(out.coord, out.q ? 3 : 2);
        out.scaleS = static_cast<f32>(1u << std::min<u32>(in.scaleS, 8));
        out.scaleT = static_cast<f32>(1u << std::min<u32>(in.scaleT, 8));
        out.texture = nullptr;
        if (in.map < GX_MAX_TEXMAP)
        {
            useTexture(in.map, resolved[in.map]);
            out.texture = &mTextures[in.map];
        }
    }
    mStageCount = std::min<u32>(p.numTevStages, GX_MAX_TEVSTAGE);
    for (u32 s = 0; s < mStageCount; ++s)
    {
        Stage& stage = mStages[s];
        u32 const map = p.tev[s].map;
        stage.texture = nullptr;
        if (map < GX_MAX_TEXMAP)
        {
            useTexture(map, resolved[map]);
            stage.texture = &mTextures[map];
        }
        prepareStage(s, stage);
    }
    mAnyIndirect =
        std::any_of(mStages, mStages + mStageCount, [](Stage const& s) { return s.indirect.enabled; });
    mAlphaAlwaysPasses = p.alphaComp0 == GX_ALWAYS && p.alphaComp1 == GX_ALWAYS && alphaPasses(p, 0);
    // With no pixel dropped after the stages, testing depth late or first keeps the same pixels.
    mDepthFirst = p.zEnable && (p.zBeforeTexture || mAlphaAlwaysPasses);
    // Blending one of the source with none of the destination leaves the source as it is.
    bool const blends = p.blendType != GX_BM_NONE &&
                        !(p.blendType == GX_BM_BLEND && p.blendSrc == GX_BL_ONE && p.blendDst == GX_BL_ZERO);
    mPlainWrite = mAlphaAlwaysPasses && !blends && p.colorUpdate;
    prepareRegisters();
    mSimple = simplePath();
    mAffine.ready = false;
    if (mSimple != Simple::none)
    {
        prepareSimple();
    }
    return true;
}

void GXPixelPipeline::prepareRegisters()
{
    mColorOut = mStageCount > 0 ? mStages[mStageCount - 1].colorOp.out : GX_TEVPREV;
    mAlphaOut = mStageCount > 0 ? mStages[mStageCount - 1].alphaOp.out : GX_TEVPREV;
    u32 written = 0;
    mInitRows = 0;
    for (Stage const& stage : std::span(mStages, mStageCount))
    {
        u32 reads = 0;
        for (int i = 0; i < 4; ++i)
        {
            reads |= 1u << stage.alphaArg[i];
            for (u8 entry : stage.colorArg[i])
            {
                reads |= 1u << entry;
            }
        }
        mInitRows |= reads & ~written & 0xFFFFu;
        written |= 7u << (stage.colorOp.out * 4) | 8u << (stage.alphaOp.out * 4);
    }
    mInitRows |= (7u << (mColorOut * 4) | 8u << (mAlphaOut * 4)) & ~written;
}

void GXPixelPipeline::prepareSimple()
{
    Stage const& stage = mStages[0];
    // The simple loops read the texture coordinate or the colour's red, green and blue alone.
    mUsedCount = 0;
    std::fill(std::begin(mUsedMark), std::end(mUsedMark), false);
    useAttr(mSimple != Simple::color ? stage.coord : -1, stage.q ? 3 : 2);
    useAttr(mSimple != Simple::texture ? stage.rasAttr : -1, 3);
    GXSimpleSetUp& set = mSimpleSetUp;
    set = GXSimpleSetUp{};
    if (mSimple != Simple::color)
    {
        set.view = stage.texture->level0;
        set.linear = stage.texture->object->magFilter == GX_LINEAR;
        set.size[0] = stage.texture->width;
        set.size[1] = stage.texture->height;
    }
    set.coord = stage.coord;
    set.q = stage.q;
    set.color = stage.rasAttr;
    set.offset = mState->scissorOffset[0];
    set.zEnable = mState->pipeline.zEnable;
    set.zUpdate = mState->pipeline.zUpdate;
    set.zFunc = mState->pipeline.zFunc;
    set.rgb565 = mState->pixelFmt == GX_PF_RGB565_Z16;
    set.dither = set.rgb565 && mState->dither;
}

GXPixelPipeline::Simple GXPixelPipeline::simplePath() const
{
    GXState const& st = *mState;
    GXPipelineState const& p = st.pipeline;
    // Neither format keeps the stage's alpha, and with no blending and an alpha compare that
    // always passes nothing else reads it.
    bool const noAlpha = st.pixelFmt == GX_PF_RGB8_Z24 || st.pixelFmt == GX_PF_RGB565_Z16;
    if (mStageCount != 1 || mIndirectCount != 0 || !mAlphaAlwaysPasses || p.blendType != GX_BM_NONE ||
        !noAlpha || !p.colorUpdate)
    {
        return Simple::none;
    }
    Stage const& stage = mStages[0];
    auto plainOp = [](GXTevOpState const& op)
    { return op.op == GX_TEV_ADD && op.bias == GX_TB_ZERO && op.scale == GX_CS_SCALE_1 && op.clamp; };
    bool plain = plainOp(stage.colorOp) && plainOp(stage.alphaOp) && !stage.indirect.enabled;
    for (int ch = 0; ch < 4; ++ch)
    {
        plain = plain && stage.rasSwap[ch] == ch && stage.texSwap[ch] == ch;
    }
    bool const texture = stage.texture != nullptr && !stage.texture->lod && stage.coord >= 0;
    bool const color = stage.rasAttr >= 0;
    // The stage's colour inputs A, B, C, D are these bank entries (texture and colour by channel).
    auto takes = [&](int a, int b, int c, int d)
    {
        int const in[4] = {a, b, c, d};
        auto entry = [](int base, int ch) { return base == kBankTex || base == kBankRas ? base + ch : base; };
        bool same = true;
        for (int ch = 0; ch < 3; ++ch)
        {
            // Between two zeros C weighs nothing, whatever it is.
            bool const anyC = a == kBankZero && b == kBankZero && stage.colorArg[0][ch] == kBankZero &&
                              stage.colorArg[1][ch] == kBankZero;
            for (int i = 0; i < 4; ++i)
            {
                same = same && (stage.colorArg[i][ch] == entry(in[i], ch) || (i == 2 && anyC));
            }
        }
        return same;
    };
    if (!plain)
    {
        return Simple::none;
    }
    if (texture && color && takes(kBankZero, kBankTex, kBankRas, kBankZero))
    {
        return Simple::modulate;
    }
    if (texture && takes(kBankZero, kBankZero, kBankZero, kBankTex))
    {
        return Simple::texture;
    }
    if (color && takes(kBankZero, kBankZero, kBankZero, kBankRas))
    {
        return Simple::color;
    }
    return Simple::none;
}

void GXPixelPipeline::useTexture(u32 map, GXDecodedTexture const* decoded)
{
    Texture& texture = mTextures[map];
    if (texture.decoded != nullptr)
    {
        return;
    }
    GXTexObj const& object = mState->texMaps[map];
    bool const filtersDiffer = linearFilter(object.minFilter) != (object.magFilter == GX_LINEAR);
    texture = {decoded,
               &object,
               static_cast<f32>(decoded->width),
               static_cast<f32>(decoded->height),
               decoded->levels > 1 || filtersDiffer,
               object.magFilter == GX_LINEAR,
               levelView(*decoded, object, 0)};
}

void GXPixelPipeline::useAttr(int attr, int count)
{
    for (int i = 0; attr >= 0 && i < count; ++i)
    {
        if (!mUsedMark[attr + i])
        {
            mUsedMark[attr + i] = true;
            mUsed[mUsedCount++] = attr + i;
        }
    }
}

void GXPixelPipeline::prepareStage(u32 index, Stage& stage)
{
    GXPipelineState const& p = mState->pipeline;
    GXTevStageState const& in = p.tev[index];
    bool const colored = in.channel == GX_COLOR0A0 || in.channel == GX_COLOR1A1;
    stage.rasAttr = colored ? kGXColorAttr + 4 * static_cast<int>(in.channel - GX_COLOR0A0) : -1;
    stage.bump = in.channel == GX_ALPHA_BUMP || in.channel == GX_ALPHA_BUMPN;
    stage.bumpNormalised = in.channel == GX_ALPHA_BUMPN;
    useAttr(stage.rasAttr, 4);
    stage.coord = in.coord < p.numTexGens ? kGXTexAttr + 3 * static_cast<int>(in.coord) : -1;
    stage.q = stage.coord >= 0 && p.texGens[in.coord].type != GX_TG_MTX2x4 &&
              p.texGens[in.coord].type != GX_TG_SRTG;
    useAttr(stage.coord, stage.q ? 3 : 2);
    for (int ch = 0; ch < 4; ++ch)
    {
        stage.rasSwap[ch] = static_cast<u8>(p.swapTable[in.rasSwap & 3][ch] & 3);
        stage.texSwap[ch] = static_cast<u8>(p.swapTable[in.texSwap & 3][ch] & 3);
    }
    for (int ch = 0; ch < 4; ++ch)
    {
        stage.konst[ch] =
            ch < 3 ? konstValue(in.kcolorSel, p.konst, ch) : konstValue(in.kalphaSel, p.konst, 3);
        stage.alphaArg[ch] = swapped(stage, alphaBank(in.alphaIn[ch]));
        for (int c = 0; c < 3; ++c)
        {
            stage.colorArg[ch][c] = swapped(stage, colorBank(in.colorIn[ch], c));
        }
    }
    stage.colorOp = in.colorOp;
    stage.alphaOp = in.alphaOp;
    stage.colorOp.out = static_cast<GXTevRegID>(stage.colorOp.out & 3);
    stage.alphaOp.out = static_cast<GXTevRegID>(stage.alphaOp.out & 3);
    stage.indirect = in.indirect;
    prepareIndirect(stage);
    auto reads = [&](int base)
    {
        auto within = [base](u8 entry) { return entry >= base && entry < base + 4; };
        bool any = false;
        for (int i = 0; i < 4; ++i)
        {
            any = any || within(stage.alphaArg[i]) ||
                  std::any_of(stage.colorArg[i], stage.colorArg[i] + 3, within);
        }
        return any;
    };
    stage.readsRas = reads(kBankRas);
    stage.readsTex = reads(kBankTex);
    stage.readsKonst = reads(kBankKonst);
    auto passesD = [](GXTevOpState const& op, bool zeroAB)
    { return zeroAB && op.op == GX_TEV_ADD && op.bias == GX_TB_ZERO && op.scale == GX_CS_SCALE_1; };
    bool zeroAB = true;
    for (int ch = 0; ch < 3; ++ch)
    {
        zeroAB = zeroAB && stage.colorArg[0][ch] == kBankZero && stage.colorArg[1][ch] == kBankZero;
    }
    stage.colorPassesD = passesD(stage.colorOp, zeroAB);
    stage.alphaPassesD =
        passesD(stage.alphaOp, stage.alphaArg[0] == kBankZero && stage.alphaArg[1] == kBankZero);
}

u8 GXPixelPipeline::swapped(Stage const& stage, u8 entry)
{
    if (entry >= kBankRas && entry < kBankRas + 4)
    {
        return static_cast<u8>(kBankRas + stage.rasSwap[entry - kBankRas]);
    }
    if (entry >= kBankTex && entry < kBankTex + 4)
    {
        return static_cast<u8>(kBankTex + stage.texSwap[entry - kBankTex]);
    }
    return entry;
}

void GXPixelPipeline::prepareIndirect(Stage& stage) const
{
    GXTevIndirectState const& ind = stage.indirect;
    u32 const matrix = ind.matrix;
    u32 const slot = matrix >= GX_ITM_T0   ? matrix - GX_ITM_T0
                     : matrix >= GX_ITM_S0 ? matrix - GX_ITM_S0
                                           : matrix - 1;
    stage.dynamic = matrix >= GX_ITM_T0 ? 2 : matrix >= GX_ITM_S0 ? 1 : 0;
    std::fill(&stage.offsetMtx[0][0], &stage.offsetMtx[0][0] + 6, 0.0f);
    if (matrix != GX_ITM_OFF && slot < 3)
    {
        GXIndMtxState const& m = mState->pipeline.indMtx[slot];
        f32 const scale = std::ldexp(1.0f, m.scaleExp);
        for (int r = 0; r < 2; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                stage.offsetMtx[r][c] = stage.dynamic != 0 ? scale / 256.0f : m.m[r][c] * scale;
            }
        }
    }
    int const bits = ind.format == GX_ITF_8 ? 8 : ind.format == GX_ITF_5 ? 5 : ind.format == GX_ITF_4 ? 4 : 3;
    stage.offsetMask = (1 << bits) - 1;
    stage.offsetBias = bits == 8 ? -128 : 1;
    stage.bumpMask = bits == 8 ? 0xF8 : ~stage.offsetMask & 0xF8;
}

void GXPixelPipeline::readIndirect(IndirectStage const& stage, int k, int (&out)[4]) const
{
    out[0] = out[1] = out[2] = 0;
    if (stage.texture == nullptr)
    {
        return;
    }
    f32 s = 0.0f;
    f32 t = 0.0f;
    if (stage.coord >= 0)
    {
        auto const& attr = mRun.attr;
        f32 const q = stage.q && attr[stage.coord + 2][k] != 0.0f ? attr[stage.coord + 2][k] : 1.0f;
        s = attr[stage.coord][k] / q;
        t = attr[stage.coord + 1][k] / q;
    }
    Texture const& texture = *stage.texture;
    u32 const texel =
        sampleTexture(*texture.decoded, *texture.object, texture.level0, s * texture.width / stage.scaleS,
                      t * texture.height / stage.scaleT, 0.0f);
    out[0] = lane(texel, 3); // alpha
    out[1] = lane(texel, 2); // blue
    out[2] = lane(texel, 1); // green
}

int GXPixelPipeline::offsetCoord(Stage const& stage, int k, f32 (&prev)[2], f32& u, f32& v) const
{
    GXTevIndirectState const& ind = stage.indirect;
    int bump = 0;
    if (ind.enabled)
    {
        int const(*indirect)[4] = mRun.indirect[k];
        int offsets[3] = {0, 0, 0};
        if (ind.stage < mIndirectCount)
        {
            for (int i = 0; i < 3; ++i)
            {
                int const raw = indirect[ind.stage][i];
                offsets[i] = (raw & stage.offsetMask) + ((ind.biasSel >> i) & 1 ? stage.offsetBias : 0);
            }
            bump = ind.alphaSel != GX_ITBA_OFF ? indirect[ind.stage][ind.alphaSel - 1] & stage.bumpMask : 0;
        }
        auto wrap = [](f32 c, GXIndTexWrap mode)
        {
            if (mode == GX_ITW_0)
            {
                return 0.0f;
            }
            if (mode == GX_ITW_OFF || mode > GX_ITW_0)
            {
                return c;
            }
            f32 const period = static_cast<f32>(256 >> (mode - GX_ITW_256));
            return c - static_cast<f32>(floorToInt(c / period)) * period;
        };
        f32 const m[2] = {u, v};
        u = wrap(u, ind.wrapS);
        v = wrap(v, ind.wrapT);
        for (int r = 0; r < 2; ++r)
        {
            f32 const offset = stage.dynamic == 0 ? stage.offsetMtx[r][0] * static_cast<f32>(offsets[0]) +
                                                        stage.offsetMtx[r][1] * static_cast<f32>(offsets[1]) +
                                                        stage.offsetMtx[r][2] * static_cast<f32>(offsets[2])
                                                  : stage.offsetMtx[r][0] * m[r] *
                                                        static_cast<f32>(offsets[stage.dynamic - 1]);
            (r == 0 ? u : v) += offset + (ind.addPrev ? prev[r] : 0.0f);
        }
    }
    prev[0] = u;
    prev[1] = v;
    return bump;
}

f32 GXPixelPipeline::levelOfDetail(Texture const& texture, GXSpan const& span, int k, int coord, bool q) const
{
    if (coord < 0)
    {
        return 0.0f;
    }
    GXTexObj const& object = *texture.object;
    auto const& attr = mRun.attr;
    f32 const w = mRun.w[k];
    // d(s)/dx = (d(s/w)/dx - s d(1/w)/dx) w, in texels; the divide by q is taken as constant.
    f32 const qv = q && attr[coord + 2][k] != 0.0f ? attr[coord + 2][k] : 1.0f;
    f32 const sizes[2] = {texture.width, texture.height};
    f32 len[2] = {0.0f, 0.0f}; // squared footprint along x and along y
    for (int axis = 0; axis < 2; ++axis)
    {
        for (int c = 0; c < 2; ++c)
        {
            f32 const d = (span.attr[1 + axis][coord + c] - attr[coord + c][k] * span.invW[1 + axis]) * w /
                          qv * sizes[c];
            len[axis] += d * d;
        }
    }
    f32 const major = std::max(len[0], len[1]);
    if (!(major > 0.0f))
    {
        return object.minLod > 0.0f ? object.minLod : -1.0f;
    }
    f32 lod = 0.5f * std::log2(major) + object.lodBias;
    if (object.biasClamp != 0 && object.lodBias < 0.0f)
    {
        lod = std::max(lod, 0.5f * std::log2(std::max(std::min(len[0], len[1]), 1e-30f)));
    }
    return std::clamp(lod, std::min(object.minLod, object.maxLod), object.maxLod);
}

void GXPixelPipeline::shadeRuns(GXSpan const& span, int first, int last, std::size_t row)
{
    for (int start = first; start < last; start += kRun)
    {
        if (beginRun(span, start, std::min(last, start + kRun), row))
        {
            interpolateRun(span);
            runStages(span);
            finishRun(span, row);
        }
    }
}

bool GXPixelPipeline::beginRun(GXSpan const& span, int first, int last, std::size_t row)
{
    GXPipelineState const& p = mState->pipeline;
    int const zMask = mState->pixelFmt == GX_PF_RGB565_Z16 ? 0xFFFF00 : 0xFFFFFF;
    u32* const depths = mDepths + row - mState->scissorOffset[0];
    // Four pixels at a time: which of less, equal and greater pass the depth test, as lane masks.
    u32 const func = p.zFunc > GX_ALWAYS ? 7u : static_cast<u32>(p.zFunc);
    Ints const passLess = Ints{} - static_cast<int>(func & 1);
    Ints const passEqual = Ints{} - static_cast<int>((func >> 1) & 1);
    Ints const passGreater = Ints{} - static_cast<int>((func >> 2) & 1);
    Ints const lane = {0, 1, 2, 3};
    Floats const maxDepth = Floats{} + 16777215.0f;
    int count = 0;
    // The run's rows hold kRun pixels: a group of four stored whole at count stays inside them.
    for (int x = first; x < last; x += 4)
    {
        int const lanes = std::min(4, last - x);
        Ints const xs = x + lane;
        Floats z = span.z + span.dzdx * __builtin_convertvector(xs - span.x0, Floats);
        z = z >= 0.0f ? z : Floats{}; // a NaN too
        z = z < maxDepth ? z : maxDepth;
        Ints const zi = __builtin_convertvector(z, Ints) & zMask;
        Ints pass = lane < lanes;
        if (mDepthFirst)
        {
            // A group short of four reads and writes only its own pixels.
            Ints old = {};
            if (lanes == 4)
            {
                old = load<Ints>(depths + x);
            }
            for (int l = 0; lanes < 4 && l < lanes; ++l)
            {
                old[l] = static_cast<int>(depths[x + l]);
            }
            pass &= ((zi < old) & passLess) | ((zi == old) & passEqual) | ((zi > old) & passGreater);
            Ints const kept = (zi & pass) | (old & ~pass);
            if (p.zUpdate && lanes == 4)
            {
                store(depths + x, kept);
            }
            for (int l = 0; p.zUpdate && lanes < 4 && l < lanes; ++l)
            {
                depths[x + l] = static_cast<u32>(kept[l]);
            }
        }
        int const passed = _mm_movemask_ps(reinterpret_cast<__m128>(pass));
        if (passed == 15)
        {
            store(mRun.x + count, xs);
            store(mRun.z + count, zi);
            count += 4;
            continue;
        }
        for (int bits = passed; bits != 0; bits &= bits - 1)
        {
            int const l = std::countr_zero(static_cast<unsigned>(bits));
            mRun.x[count] = xs[l];
            mRun.z[count] = static_cast<u32>(zi[l]);
            ++count;
        }
    }
    mRun.count = count;
    return count > 0;
}

void GXPixelPipeline::interpolateRun(GXSpan const& span)
{
    Run& run = mRun;
    int const blocks = blocksOf(run.count);
    for (int k = 0; k < blocks; k += 4)
    {
        Floats const offset = __builtin_convertvector(load<Ints>(run.x + k) - span.x0, Floats);
        Floats const invW = span.invW[0] + span.invW[1] * offset;
        store(run.offset + k, offset);
        store(run.w + k, invW != 0.0f ? 1.0f / invW : Floats{});
    }
    // Up to four attributes at once, from their values and steps read once: a store into the run
    // could otherwise be taken to change them. The rows are aligned for reading in place.
    auto const* const offsets = alignedRow(run.offset);
    auto const* const ws = alignedRow(run.w);
    auto interpolate = [&]<int kCount>(int first)
    {
        Floats value[kCount];
        Floats step[kCount];
        f32* out[kCount];
        for (int j = 0; j < kCount; ++j)
        {
            int const a = mUsed[first + j];
            f32 const v = span.attr[0][a];
            f32 const d = span.attr[1][a];
            value[j] = Floats{v, v, v, v};
            step[j] = Floats{d, d, d, d};
            out[j] = alignedRow(run.attr[a]);
        }
        interpolateRows<kCount>(offsets, ws, blocks, value, step, out);
    };
    int used = 0;
    for (; used + 4 <= mUsedCount; used += 4)
    {
        interpolate.template operator()<4>(used);
    }
    for (; used < mUsedCount; ++used)
    {
        interpolate.template operator()<1>(used);
    }
}

void GXPixelPipeline::runStages(GXSpan const& span)
{
    Run& run = mRun;
    initialRegisters();
    for (int k = 0; mAnyIndirect && k < run.count; ++k)
    {
        for (u32 s = 0; s < mIndirectCount; ++s)
        {
            readIndirect(mIndirect[s], k, run.indirect[k][s]);
        }
        run.prev[k][0] = run.prev[k][1] = 0.0f;
    }
    for (u32 s = 0; s < mStageCount; ++s)
    {
        Stage const& stage = mStages[s];
        // Offset coordinates chain from stage to stage; otherwise only a texture read needs one.
        if (mAnyIndirect || stage.readsTex)
        {
            stageCoords(stage);
        }
        if (stage.readsRas)
        {
            rasterisedRows(stage);
        }
        if (stage.readsTex)
        {
            textureRows(stage, span);
        }
        if (stage.readsKonst)
        {
            konstRows(stage);
        }
        combineRows(stage);
    }
}

void GXPixelPipeline::initialRegisters()
{
    int const blocks = blocksOf(mRun.count);
    for (int entry = 0; entry < 16; ++entry)
    {
        if ((mInitRows >> entry & 1) != 0)
        {
            Block const value = splat(mRegisters[entry]);
            for (int k = 0; k < blocks; k += kBlock)
            {
                store(mRun.bank[entry] + k, value);
            }
        }
    }
}

void GXPixelPipeline::stageCoords(Stage const& stage)
{
    Run& run = mRun;
    int const blocks = blocksOf(run.count);
    f32 const width = stage.texture != nullptr ? stage.texture->width : 1.0f;
    f32 const height = stage.texture != nullptr ? stage.texture->height : 1.0f;
    int const c = stage.coord;
    for (int k = 0; k < blocks; k += 4)
    {
        Floats s = {};
        Floats t = {};
        if (c >= 0)
        {
            s = load<Floats>(run.attr[c] + k);
            t = load<Floats>(run.attr[c + 1] + k);
        }
        if (c >= 0 && stage.q)
        {
            Floats const q = load<Floats>(run.attr[c + 2] + k);
            Floats const divisor = q != 0.0f ? q : Floats{} + 1.0f;
            s /= divisor;
            t /= divisor;
        }
        store(run.u + k, s * width);
        store(run.v + k, t * height);
    }
    for (int k = 0; mAnyIndirect && k < run.count; ++k)
    {
        run.bump[k] = offsetCoord(stage, k, run.prev[k], run.u[k], run.v[k]);
    }
}

void GXPixelPipeline::rasterisedRows(Stage const& stage)
{
    Run& run = mRun;
    int const blocks = blocksOf(run.count);
    for (int ch = 0; ch < 4; ++ch)
    {
        s16* const out = run.bank[kBankRas + ch];
        if (stage.rasAttr >= 0)
        {
            f32 const* const in = run.attr[stage.rasAttr + ch];
            for (int k = 0; k < blocks; k += 4)
            {
                Ints const value = __builtin_convertvector(load<Floats>(in + k) + 0.5f, Ints);
                Ints const low = value < 0 ? Ints{} : value;
                Ints const channel = low > 255 ? Ints{} + 255 : low;
                for (int i = 0; i < 4; ++i)
                {
                    out[k + i] = static_cast<s16>(channel[i]);
                }
            }
        }
        else
        {
            for (int k = 0; k < run.count; ++k)
            {
                int const bump = mAnyIndirect ? run.bump[k] : 0;
                out[k] = static_cast<s16>(
                    stage.bump && ch == 3 ? stage.bumpNormalised ? bump | bump >> 5 : bump : 0);
            }
        }
    }
}

void GXPixelPipeline::textureRows(Stage const& stage, GXSpan const& span)
{
    Run& run = mRun;
    s16* const out[4] = {run.bank[kBankTex], run.bank[kBankTex + 1], run.bank[kBankTex + 2],
                         run.bank[kBankTex + 3]};
    int const blocks = blocksOf(run.count);
    if (stage.texture == nullptr)
    {
        for (s16* row : out)
        {
            std::fill_n(row, blocks, 255);
        }
        return;
    }
    Texture const& texture = *stage.texture;
    if (texture.lod)
    {
        for (int k = 0; k < run.count; ++k)
        {
            run.texels[k] = sampleTexture(*texture.decoded, *texture.object, texture.level0, run.u[k],
                                          run.v[k], levelOfDetail(texture, span, k, stage.coord, stage.q));
        }
    }
    else
    {
        fetchRow(texture.level0, texture.magLinear, run.u, run.v, run.count, run.texels);
    }
    for (int k = 0; k < blocks; k += kBlock)
    {
        transposeTexels(run.texels, out, k);
    }
}

void GXPixelPipeline::konstRows(Stage const& stage)
{
    int const blocks = blocksOf(mRun.count);
    for (int ch = 0; ch < 4; ++ch)
    {
        Block const value = splat(stage.konst[ch]);
        for (int k = 0; k < blocks; k += kBlock)
        {
            store(mRun.bank[kBankKonst + ch] + k, value);
        }
    }
}

template <typename Combiner>
void GXPixelPipeline::withCombine(GXTevOp op, bool passesD, Combiner const& combine)
{
    if (passesD)
    {
        return combine.template operator()<Combine::passD>();
    }
    if (op < GX_TEV_COMP_R8_GT)
    {
        return combine.template operator()<Combine::sum>();
    }
    if (op < GX_TEV_COMP_RGB8_GT)
    {
        return combine.template operator()<Combine::compareAll>();
    }
    combine.template operator()<Combine::compareEach>();
}

void GXPixelPipeline::combineRows(Stage const& stage)
{
    // The alpha goes aside first: the colour combiner may read the alpha it replaces, and an alpha
    // compare reads colour inputs the colour combiner may replace.
    withCombine(stage.alphaOp.op, stage.alphaPassesD,
                [&]<Combine kKind>() { combineAlphaRows<kKind>(stage); });
    withCombine(stage.colorOp.op, stage.colorPassesD,
                [&]<Combine kKind>() { combineColorRows<kKind>(stage); });
    std::copy_n(mRun.alpha, blocksOf(mRun.count), mRun.bank[stage.alphaOp.out * 4 + 3]);
}

template <GXPixelPipeline::Combine kKind> void GXPixelPipeline::combineAlphaRows(Stage const& stage)
{
    Run& run = mRun;
    GXTevOpState const& op = stage.alphaOp;
    s16 const* in[4];
    s16 const* colorIn[2][3]; // the colour combiner's A and B: what a packed compare reads
    for (int i = 0; i < 4; ++i)
    {
        in[i] = run.bank[stage.alphaArg[i]];
    }
    for (int i = 0; i < 2; ++i)
    {
        for (int ch = 0; ch < 3; ++ch)
        {
            colorIn[i][ch] = run.bank[stage.colorArg[i][ch]];
        }
    }
    int const blocks = blocksOf(run.count);
    for (int k = 0; k < blocks; k += kBlock)
    {
        Block const d = load<Block>(in[3] + k);
        Block result = clampBlock(op, d);
        if constexpr (kKind == Combine::sum)
        {
            result = sumBlock(op, load<Block>(in[0] + k), load<Block>(in[1] + k), load<Block>(in[2] + k), d);
        }
        else if constexpr (kKind == Combine::compareAll)
        {
            Block const a[3] = {load<Block>(colorIn[0][0] + k), load<Block>(colorIn[0][1] + k),
                                load<Block>(colorIn[0][2] + k)};
            Block const b[3] = {load<Block>(colorIn[1][0] + k), load<Block>(colorIn[1][1] + k),
                                load<Block>(colorIn[1][2] + k)};
            result = comparedBlock(op, compareAllMask(op.op, a, b), load<Block>(in[2] + k), d);
        }
        else if constexpr (kKind == Combine::compareEach)
        {
            Block const mask = compareEachMask(op.op, load<Block>(in[0] + k), load<Block>(in[1] + k));
            result = comparedBlock(op, mask, load<Block>(in[2] + k), d);
        }
        store(run.alpha + k, result);
    }
}

template <GXPixelPipeline::Combine kKind> void GXPixelPipeline::combineColorRows(Stage const& stage)
{
    Run& run = mRun;
    GXTevOpState const& op = stage.colorOp;
    s16 const* in[4][3];
    for (int i = 0; i < 4; ++i)
    {
        for (int ch = 0; ch < 3; ++ch)
        {
            in[i][ch] = run.bank[stage.colorArg[i][ch]];
        }
    }
    s16* const out = run.bank[op.out * 4];
    int const blocks = blocksOf(run.count);
    for (int k = 0; k < blocks; k += kBlock)
    {
        Block a[3];
        Block b[3];
        Block result[3];
        for (int ch = 0; ch < 3; ++ch)
        {
            a[ch] = load<Block>(in[0][ch] + k);
            b[ch] = load<Block>(in[1][ch] + k);
        }
        Block const mask = kKind == Combine::compareAll ? compareAllMask(op.op, a, b) : Block{};
        for (int ch = 0; ch < 3; ++ch)
        {
            Block const d = load<Block>(in[3][ch] + k);
            if constexpr (kKind == Combine::passD)
            {
                result[ch] = clampBlock(op, d);
            }
            else if constexpr (kKind == Combine::sum)
            {
                result[ch] = sumBlock(op, a[ch], b[ch], load<Block>(in[2][ch] + k), d);
            }
            else if constexpr (kKind == Combine::compareAll)
            {
                result[ch] = comparedBlock(op, mask, load<Block>(in[2][ch] + k), d);
            }
            else
            {
                result[ch] =
                    comparedBlock(op, compareEachMask(op.op, a[ch], b[ch]), load<Block>(in[2][ch] + k), d);
            }
        }
        // Every input of the block is read before its results are stored.
        for (int ch = 0; ch < 3; ++ch)
        {
            store(out + ch * kRun + k, result[ch]);
        }
    }
}

void GXPixelPipeline::finishRun(GXSpan const& span, std::size_t row)
{
    if (mPlainWrite)
    {
        return storeRun(span, row);
    }
    Run const& run = mRun;
    GXPipelineState const& p = mState->pipeline;
    bool const lateZ = p.zEnable && !mDepthFirst;
    int const offX = mState->scissorOffset[0];
    int const ey = span.y - mState->scissorOffset[1];
    s16 const* color = run.bank[mColorOut * 4];
    s16 const* alpha = run.bank[mAlphaOut * 4 + 3];
    for (int k = 0; k < run.count; ++k)
    {
        int src[4];
        for (int ch = 0; ch < 3; ++ch)
        {
            src[ch] = std::clamp<int>(color[ch * kRun + k], 0, 255);
        }
        src[3] = std::clamp<int>(alpha[k], 0, 255);
        if (!mAlphaAlwaysPasses && !alphaPasses(p, src[3]))
        {
            continue;
        }
        std::size_t const at = row + static_cast<std::size_t>(run.x[k] - offX);
        if (lateZ)
        {
            u32& depth = mDepths[at];
            if (!compare(p.zFunc, run.z[k], depth))
            {
                continue;
            }
            if (p.zUpdate)
            {
                depth = run.z[k];
            }
        }
        write(run.x[k] - offX, ey, mColors[at], src);
    }
}

void GXPixelPipeline::storeRun(GXSpan const& span, std::size_t row)
{
    Run& run = mRun;
    s16* const color = run.bank[mColorOut * 4];
    s16* const alpha = run.bank[mAlphaOut * 4 + 3];
    GXTevOpState const byte{GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV};
    int const blocks = blocksOf(run.count);
    for (s16* channel : {color, color + kRun, color + 2 * kRun, alpha})
    {
        for (int k = 0; k < blocks; k += kBlock)
        {
            store(channel + k, clampBlock(byte, load<Block>(channel + k)));
        }
    }
    GXState const& st = *mState;
    int const offX = st.scissorOffset[0];
    u32* const pixels = mColors + row - offX;
    bool const z16 = st.pixelFmt == GX_PF_RGB565_Z16;
    bool const rgba6 = st.pixelFmt == GX_PF_RGBA6_Z24;
    bool const dither = (z16 || rgba6) && st.dither;
    bool const keepsAlpha = rgba6 && st.pipeline.alphaUpdate;
    int const ey = span.y - st.scissorOffset[1];
    for (int k = 0; k < run.count; ++k)
    {
        u32 r = static_cast<u32>(color[k]);
        u32 g = static_cast<u32>(color[kRun + k]);
        u32 b = static_cast<u32>(color[2 * kRun + k]);
        u32& pixel = pixels[run.x[k]];
        u32 a = pixel >> 24;
        if (z16 || rgba6)
        {
            int const threshold = ditherThreshold(run.x[k] - offX, ey, dither);
            auto const& five = kQuantised[0][threshold];
            auto const& six = kQuantised[1][threshold];
            r = z16 ? five[r] : six[r];
            g = six[g];
            b = z16 ? five[b] : six[b];
            a = keepsAlpha ? six[alpha[k]] : a;
        }
        pixel = r | g << 8 | b << 16 | a << 24;
    }
}

void GXPixelPipeline::shadeSpan(GXSpan const& span)
{
    GXState const& st = *mState;
    u32 const* box = st.scissor;
    int const offX = st.scissorOffset[0];
    int const ey = span.y - st.scissorOffset[1];
    if (span.y < static_cast<int>(box[1]) || span.y >= static_cast<int>(box[1] + box[3]) || ey < 0 ||
        ey >= static_cast<int>(kGXEfbHeight))
    {
        return;
    }
    int const first = std::max({span.x0, static_cast<int>(box[0]), offX});
    int const last =
        std::min({span.x1, static_cast<int>(box[0] + box[2]), offX + static_cast<int>(kGXEfbWidth)});
    shade(span, first, last);
}

void GXPixelPipeline::shadeInside(GXSpan const& span)
{
    shade(span, span.x0, span.x1);
}

void GXPixelPipeline::shade(GXSpan const& span, int first, int last)
{
    int const ey = span.y - mState->scissorOffset[1];
    std::size_t const row = static_cast<std::size_t>(ey) * kGXEfbWidth;
    switch (mSimple)
    {
    case Simple::modulate:
        return shadeSimple<true, true>(span, first, last, row);
    case Simple::texture:
        return shadeSimple<true, false>(span, first, last, row);
    case Simple::color:
        return shadeSimple<false, true>(span, first, last, row);
    default:
        break;
    }
    shadeRuns(span, first, last, row);
}

namespace
{
// What the simple loops read: the draw's set-up, the span, its attributes and the buffers' row.
struct SimpleSpan : GXSimpleSetUp
{
    f32 const* value;
    f32 const* step;
    GXSpan const* span;
    int first;
    int last;
    u32* colors; // the row's, indexed by screen x less the offset
    u32* depths;
    int row; // in the frame buffer
};

// Depth test and update of pixel x; false when it fails.
[[gnu::always_inline]] inline bool depthPasses(SimpleSpan const& in, GXSpan const& span, int x, f32 i)
{
    if (!in.zEnable)
    {
        return true;
    }
    u32 z = static_cast<u32>(std::clamp(span.z + span.dzdx * i, 0.0f, 16777215.0f));
    z &= in.rgb565 ? 0xFFFF00u : 0xFFFFFFu; // the 16-bit format keeps depth's upper 16 bits
    u32& depth = in.depths[x - in.offset];
    if (!compare(in.zFunc, z, depth))
    {
        return false;
    }
    if (in.zUpdate)
    {
        depth = z;
    }
    return true;
}

// The rasterised colour as the stage reads it: its channels packed as a pixel's, and as the
// weights it modulates a texel by (the channel with 255 taken as 256).
struct Modulator
{
    u32 rgb = 0;
    Lanes weight = {};

    explicit Modulator(int const (&channel)[3])
    {
        for (int ch = 0; ch < 3; ++ch)
        {
            rgb |= static_cast<u32>(channel[ch]) << (8 * ch);
            weight[ch] = static_cast<u16>(channel[ch] + (channel[ch] >> 7));
        }
    }
};

// A colour in 1/65536 as the simple loops modulate by it.
[[gnu::always_inline]] inline Modulator modulatorOf(int32_t const (&color)[3])
{
    int ras[3];
    for (int ch = 0; ch < 3; ++ch)
    {
        ras[ch] = std::clamp(color[ch] >> 16, 0, 255);
    }
    return Modulator(ras);
}

// The stage's red, green and blue packed into a pixel's low 24 bits.
template <bool kTexture, bool kColor>
[[gnu::always_inline]] inline u32 combineSimple(u32 texel, Modulator const& color)
{
    if constexpr (!kTexture)
    {
        return color.rgb;
    }
    else if constexpr (!kColor)
    {
        return texel & 0x00FFFFFFu;
    }
    else
    {
        return texelOf((lanesOf(texel) * color.weight) >> 8) & 0x00FFFFFFu;
    }
}

[[gnu::always_inline]] inline void store(u32& pixel, u32 rgb)
{
    pixel = (pixel & 0xFF000000u) | rgb;
}

// Red, green and blue as the 16-bit format keeps them: 5, 6 and 5 bits at the threshold given.
u32 rgb565(u32 rgb, int threshold)
{
    auto const& five = kQuantised[0][threshold];
    auto const& six = kQuantised[1][threshold];
    return u32{five[rgb & 255]} | u32{six[(rgb >> 8) & 255]} << 8 | u32{five[(rgb >> 16) & 255]} << 16;
}

// The pixels a chunk of a span holds at most.
constexpr int kChunk = 64;

// The texels of count pixels of a span at xs, filtered as fetch filters one: their coordinates
// are worked out four at a time (the last block padded with the last pixel) and read by fetchRow.
void simpleTexels(SimpleSpan const& in, GXSpan const& span, int (&xs)[kChunk], int count, u32* texels)
{
    std::fill(xs + count, xs + ((count + 3) & -4), xs[count - 1]);
    alignas(16) f32 u[kChunk];
    alignas(16) f32 v[kChunk];
    int const s = in.coord;
    for (int k = 0; k < count; k += 4)
    {
        Floats const i = __builtin_convertvector(load<Ints>(xs + k) - span.x0, Floats);
        Floats const invW = span.invW[0] + span.invW[1] * i;
        Floats const w = invW != 0.0f ? 1.0f / invW : Floats{};
        Floats cu = (in.value[s] + in.step[s] * i) * w;
        Floats cv = (in.value[s + 1] + in.step[s + 1] * i) * w;
        if (in.q)
        {
            Floats const q = (in.value[s + 2] + in.step[s + 2] * i) * w;
            Floats const divisor = q != 0.0f ? q : Floats{} + 1.0f;
            cu /= divisor;
            cv /= divisor;
        }
        store(u + k, cu * in.size[0]);
        store(v + k, cv * in.size[1]);
    }
    fetchRow(in.view, in.linear, u, v, count, texels);
}

// Any span: 1/w and the attributes per pixel, a chunk at a time: the depth test picks its pixels,
// their texels are read together, then their colours stored. The loops read the span from copies:
// the pixels they store cannot then change it.
template <bool kTexture, bool kColor> void simpleLoop(SimpleSpan const& input)
{
    SimpleSpan const in = input;
    GXSpan const span = *in.span;
    int const c = in.color;
    for (int start = in.first; start < in.last; start += kChunk)
    {
        int xs[kChunk];
        int count = 0;
        for (int x = start; x < std::min(in.last, start + kChunk); ++x)
        {
            xs[count] = x;
            count += depthPasses(in, span, x, static_cast<f32>(x - span.x0)) ? 1 : 0;
        }
        if (count == 0)
        {
            continue;
        }
        alignas(16) u32 texels[kChunk];
        if constexpr (kTexture)
        {
            simpleTexels(in, span, xs, count, texels);
        }
        for (int k = 0; k < count; ++k)
        {
            int const x = xs[k];
            int ras[3] = {0, 0, 0};
            if constexpr (kColor)
            {
                f32 const i = static_cast<f32>(x - span.x0);
                f32 const invW = span.invW[0] + span.invW[1] * i;
                f32 const w = invW != 0.0f ? 1.0f / invW : 0.0f;
                for (int ch = 0; ch < 3; ++ch)
                {
                    ras[ch] = std::clamp(
                        static_cast<int>((in.value[c + ch] + in.step[c + ch] * i) * w + 0.5f), 0, 255);
                }
            }
            u32 const rgb = combineSimple<kTexture, kColor>(kTexture ? texels[k] : 0u, Modulator(ras));
            store(in.colors[x - in.offset],
                  in.rgb565 ? rgb565(rgb, ditherThreshold(x - in.offset, in.row, in.dither)) : rgb);
        }
    }
}

// How the simple loops fetch a texel: wrapped by the level's modes, or, when both coordinates wrap
// by a mask, the nearest texel or four filtered.
enum class Fetch : u8
{
    wrap,
    maskNear,
    maskLinear,
};

// Pixels first to last of a row along which w is constant: texture coordinates (u, v) step in
// 1/2^24 texel and colours in 1/65536, as integers. kFlat: the colour does not change along the
// row. Depth is z0 at pixel spanX, stepped by dzdx. colors and depths are the row's, indexed by
// screen x. modulator is color0's.
template <bool kTexture, bool kColor, bool kFlat, Fetch kFetch>
[[gnu::always_inline]] inline void affinePixels(GXSimpleSetUp const& set, u32* colors, u32* depths, int first,
                                                int last, f32 z0, f32 dzdx, int spanX, int64_t u, int64_t v,
                                                GXAffineSteps const& steps, int32_t const (&color0)[3],
                                                Modulator modulator)
{
    GXTexelLevel const& level = set.view;
    // Without the depth test every outcome passes and nothing is written.
    bool const zWrite = set.zEnable && set.zUpdate;
    u32 const zPass = !set.zEnable || set.zFunc > GX_ALWAYS ? 7u : static_cast<u32>(set.zFunc);
    // Depth flat along the row is converted once.
    u32 const flatZ = static_cast<u32>(std::clamp(z0, 0.0f, 16777215.0f));
    bool const flat = dzdx == 0.0f;
    int64_t const du = steps.coordStep[0];
    int64_t const dv = steps.coordStep[1];
    int32_t color[3] = {color0[0], color0[1], color0[2]};
    for (int x = first; x < last; ++x)
    {
        u32& depth = depths[x];
        u32 const z =
            flat ? flatZ
                 : static_cast<u32>(std::clamp(z0 + dzdx * static_cast<f32>(x - spanX), 0.0f, 16777215.0f));
        // Less, equal and greater are outcomes 0, 1 and 2.
        if (((zPass >> (static_cast<u32>(z >= depth) + static_cast<u32>(z > depth))) & 1) != 0)
        {
            if (zWrite)
            {
                depth = z;
            }
            u32 texel = 0;
            if constexpr (kTexture && kFetch != Fetch::wrap)
            {
                // The mask keeps every coordinate inside the level: no wrap mode to ask.
                int const fu = static_cast<int>(u >> 16);
                int const fv = static_cast<int>(v >> 16);
                u32 const* row0 =
                    level.texels + static_cast<std::size_t>((fv >> 8) & level.maskT) * level.width;
                int const x0 = (fu >> 8) & level.maskS;
                if constexpr (kFetch == Fetch::maskLinear)
                {
                    u32 const* row1 =
                        level.texels + static_cast<std::size_t>(((fv >> 8) + 1) & level.maskT) * level.width;
                    int const x1 = (x0 + 1) & level.maskS;
                    texel = bilinear(row0[x0], row0[x1], row1[x0], row1[x1], fu & 255, fv & 255);
                }
                else
                {
                    texel = row0[x0];
                }
            }
            else if constexpr (kTexture)
            {
                texel = fetchFixed(level, static_cast<int>(u >> 16), static_cast<int>(v >> 16), set.linear);
            }
            if constexpr (kColor && !kFlat)
            {
                modulator = modulatorOf(color);
            }
            store(colors[x], combineSimple<kTexture, kColor>(texel, modulator));
        }
        u += du;
        v += dv;
        for (int ch = 0; !kFlat && ch < 3; ++ch)
        {
            color[ch] += steps.colorStep[ch];
        }
    }
}

// Calls loop.operator()<kFlat, kFetch>() for the steps' colour and the texture's wrapping.
template <typename Loop> void pickLoop(GXAffineSteps const& steps, bool linear, Loop const& loop)
{
    Fetch const fetch = !steps.masked ? Fetch::wrap : linear ? Fetch::maskLinear : Fetch::maskNear;
    auto withFetch = [&]<bool kFlat>()
    {
        switch (fetch)
        {
        case Fetch::maskLinear:
            return loop.template operator()<kFlat, Fetch::maskLinear>();
        case Fetch::maskNear:
            return loop.template operator()<kFlat, Fetch::maskNear>();
        default:
            return loop.template operator()<kFlat, Fetch::wrap>();
        }
    };
    steps.flat ? withFetch.template operator()<true>() : withFetch.template operator()<false>();
}

// A span along which w is constant (orthographic projection), from its starting coordinates and
// colour. Kept out of line, as the rows loop below: inlined into its callers, the loop runs short
// of registers.
template <bool kTexture, bool kColor, bool kFlat, Fetch kFetch>
[[gnu::noinline]] void affineLoop(SimpleSpan const& in, int64_t const (&coord)[2], GXAffineSteps const& steps,
                                  int32_t const (&color0)[3])
{
    // All the loop reads is held in locals: the pixels it stores cannot change them.
    GXSimpleSetUp const set = in;
    affinePixels<kTexture, kColor, kFlat, kFetch>(set, in.colors - in.offset, in.depths - in.offset, in.first,
                                                  in.last, in.span->z, in.span->dzdx, in.span->x0, coord[0],
                                                  coord[1], steps, color0, modulatorOf(color0));
}

// The rows of a triangle of constant w, from its integer planes.
template <bool kTexture, bool kColor, bool kFlat, Fetch kFetch>
[[gnu::noinline]] void affineRows(GXAffineTriangle const& triangle, GXAffineRow const* rows, int count)
{
    GXAffineTriangle const& t = triangle;
    // A colour flat along the rows and not changing down them is worked out once.
    bool const level = !kColor || (kFlat && t.color[0].dy == 0 && t.color[1].dy == 0 && t.color[2].dy == 0);
    int32_t color[3] = {};
    auto colorAt = [&](int64_t down, int64_t right)
    {
        for (int ch = 0; kColor && ch < 3; ++ch)
        {
            GXAffinePlane const& p = t.color[ch];
            color[ch] = static_cast<int32_t>(
                std::clamp<int64_t>(p.value + down * p.dy + right * p.dx, -32768, 256 * 65536 + 32768));
        }
        return modulatorOf(color);
    };
    Modulator modulator = colorAt(0, 0);
    for (GXAffineRow const& row : std::span(rows, static_cast<std::size_t>(count)))
    {
        int64_t const down = row.y - t.y;
        int64_t const right = row.first - t.x;
        auto at = [&](GXAffinePlane const& p) { return p.value + down * p.dy + right * p.dx; };
        if (!level)
        {
            modulator = colorAt(down, right);
        }
        std::ptrdiff_t const offset =
            static_cast<std::ptrdiff_t>(row.y - t.offsetY) * kGXEfbWidth - t.set.offset;
        affinePixels<kTexture, kColor, kFlat, kFetch>(t.set, t.colors + offset, t.depths + offset, row.first,
                                                      row.last, row.z, t.dzdx, row.first, at(t.coord[0]),
                                                      at(t.coord[1]), t.steps, color, modulator);
    }
}

template <bool kTexture, bool kColor>
void affineSpan(SimpleSpan const& in, int64_t const (&coord)[2], GXAffineSteps const& steps,
                int32_t const (&color)[3])
{
    pickLoop(steps, in.linear,
             [&]<bool kFlat, Fetch kFetch>()
             { affineLoop<kTexture, kColor, kFlat, kFetch>(in, coord, steps, color); });
}

// The texture coordinates of a span of constant w as integer starts in 1/2^24 texel, or false
// when they leave the fixed-point range.
bool affineStarts(SimpleSpan const& in, GXAffineSteps const& steps, int64_t (&coord)[2])
{
    GXSpan const& span = *in.span;
    f32 const start = static_cast<f32>(in.first - span.x0);
    f32 const end = static_cast<f32>(in.last - span.x0);
    f32 const half = in.linear ? 0.5f : 0.0f;
    for (int k = 0; k < 2; ++k)
    {
        f32 const first = (in.value[in.coord + k] + in.step[in.coord + k] * start) * steps.scale[k] - half;
        f32 const last = (in.value[in.coord + k] + in.step[in.coord + k] * end) * steps.scale[k] - half;
        if (!(std::fabs(first) < kCoordLimit && std::fabs(last) < kCoordLimit))
        {
            return false;
        }
        coord[k] = static_cast<int64_t>(first * 16777216.0f); // a power of two: exact
    }
    return true;
}

// The colour at a span's first pixel in 1/65536, biased by a half to round.
void affineColor(SimpleSpan const& in, f32 w, int32_t (&color)[3])
{
    f32 const start = static_cast<f32>(in.first - in.span->x0);
    for (int ch = 0; ch < 3; ++ch)
    {
        int const a = in.color + ch;
        color[ch] = static_cast<int32_t>(std::clamp((in.value[a] + in.step[a] * start) * w, -1.0f, 256.0f) *
                                         65536.0f) +
                    32768;
    }
}

// The steps of a span of constant w, worked out again only when its 1/w or q differs from the
// last span's of the primitive.
template <bool kTexture, bool kColor>
GXAffineSteps const& affineSteps(SimpleSpan const& in, GXAffineSteps& steps)
{
    GXSpan const& span = *in.span;
    f32 const qValue = kTexture && in.q ? in.value[in.coord + 2] : 0.0f;
    if (steps.ready && steps.invW == span.invW[0] && steps.qValue == qValue)
    {
        return steps;
    }
    steps.ready = true;
    steps.invW = span.invW[0];
    steps.qValue = qValue;
    // Under an orthographic projection 1/w is 1: no divide.
    f32 const w = span.invW[0] == 1.0f ? 1.0f : 1.0f / span.invW[0];
    steps.w = w;
    steps.affine = !(kTexture && in.q && in.step[in.coord + 2] != 0.0f);
    if constexpr (kTexture)
    {
        f32 const q = in.q && qValue != 0.0f ? qValue * w : 1.0f;
        f32 const wq = in.q ? w / q : w;
        for (int k = 0; k < 2; ++k)
        {
            steps.scale[k] = wq * in.size[k];
            // Spans whose ends stay in range step by less than twice the range; the others, never
            // stepped, get no step, so that converting it stays defined.
            f32 const step = in.step[in.coord + k] * steps.scale[k];
            steps.coordStep[k] =
                std::fabs(step) < 4.0f * kCoordLimit ? static_cast<int64_t>(step * 16777216.0f) : 0;
        }
    }
    steps.masked = kTexture && in.view.maskS >= 0 && in.view.maskT >= 0;
    for (int ch = 0; ch < 3; ++ch)
    {
        steps.colorStep[ch] =
            kColor ? static_cast<int32_t>(std::clamp(in.step[in.color + ch] * w, -256.0f, 256.0f) * 65536.0f)
                   : 0;
    }
    steps.flat = steps.colorStep[0] == 0 && steps.colorStep[1] == 0 && steps.colorStep[2] == 0;
    return steps;
}
} // namespace

template <bool kTexture, bool kColor>
void GXPixelPipeline::shadeSimple(GXSpan const& span, int first, int last, std::size_t row)
{
    SimpleSpan const in{mSimpleSetUp,  span.attr[0],  span.attr[1],
                        &span,         first,         last,
                        mColors + row, mDepths + row, span.y - mState->scissorOffset[1]};
    // The integer steps round apart from the general stages; the 16-bit format's pixels, which
    // those stages drew, keep to the per-pixel loop.
    if (!(span.invW[1] == 0.0f && span.invW[0] != 0.0f) || mSimpleSetUp.rgb565)
    {
        return simpleLoop<kTexture, kColor>(in);
    }
    GXAffineSteps const& steps = affineSteps<kTexture, kColor>(in, mAffine);
    int64_t coord[2] = {};
    if (!steps.affine || (kTexture && !affineStarts(in, steps, coord)))
    {
        return simpleLoop<kTexture, kColor>(in);
    }
    int32_t color[3] = {};
    if constexpr (kColor)
    {
        affineColor(in, steps.w, color);
    }
    affineSpan<kTexture, kColor>(in, coord, steps, color);
}

bool GXPixelPipeline::beginAffineTriangle(f32 invW, int x, int y, int width, int height, double const* value,
                                          f32 const* dx, f32 const* dy)
{
    mTriangle.x = x;
    mTriangle.y = y;
    if (mSimpleSetUp.rgb565)
    {
        return false; // as the spans, shaded per pixel
    }
    switch (mSimple)
    {
    case Simple::modulate:
        return affineTriangle<true, true>(invW, width, height, value, dx, dy);
    case Simple::texture:
        return affineTriangle<true, false>(invW, width, height, value, dx, dy);
    case Simple::color:
        return affineTriangle<false, true>(invW, width, height, value, dx, dy);
    default:
        return false;
    }
}

template <bool kTexture, bool kColor>
bool GXPixelPipeline::affineTriangle(f32 invW, int width, int height, double const* value, f32 const* dx,
                                     f32 const* dy)
{
    GXSimpleSetUp const& set = mSimpleSetUp;
    GXAffineSteps& steps = mTriangle.steps;
    f32 const w = invW == 1.0f ? 1.0f : 1.0f / invW;
    // Attribute a times scale less offset, in units: false unless it stays below the limit over
    // the rectangle. The step right is taken as the spans take it.
    auto plane = [&](int a, f32 scale, double offset, f32 unit, double limit, GXAffinePlane& out)
    {
        double const start = value[a] * scale - offset;
        double const right = static_cast<double>(dx[a] * scale) * width;
        double const down = static_cast<double>(dy[a] * scale) * height;
        if (!(std::fabs(start) + std::fabs(right) + std::fabs(down) < limit))
        {
            return false;
        }
        out = {static_cast<int64_t>(start * unit), static_cast<int64_t>(dx[a] * scale * unit),
               static_cast<int64_t>(static_cast<double>(dy[a] * scale) * unit)};
        return true;
    };
    if constexpr (kTexture)
    {
        int const s = set.coord;
        if (set.q && (dx[s + 2] != 0.0f || dy[s + 2] != 0.0f))
        {
            return false;
        }
        f32 const qValue = set.q ? static_cast<f32>(value[s + 2]) : 0.0f;
        f32 const q = set.q && qValue != 0.0f ? qValue * w : 1.0f;
        f32 const wq = set.q ? w / q : w;
        for (int k = 0; k < 2; ++k)
        {
            if (!plane(s + k, wq * set.size[k], set.linear ? 0.5 : 0.0, 16777216.0f, kCoordLimit,
                       mTriangle.coord[k]))
            {
                return false;
            }
            steps.coordStep[k] = mTriangle.coord[k].dx;
        }
    }
    for (int ch = 0; ch < 3; ++ch)
    {
        // Rounded by a half; a step beyond a whole channel a pixel is cut as the spans cut it.
        if (kColor && !plane(set.color + ch, w, -0.5, 65536.0f, 1e9, mTriangle.color[ch]))
        {
            return false;
        }
        steps.colorStep[ch] =
            kColor ? static_cast<int32_t>(std::clamp(dx[set.color + ch] * w, -256.0f, 256.0f) * 65536.0f) : 0;
        mTriangle.color[ch].dx = steps.colorStep[ch];
    }
    steps.flat = steps.colorStep[0] == 0 && steps.colorStep[1] == 0 && steps.colorStep[2] == 0;
    steps.masked = kTexture && set.view.maskS >= 0 && set.view.maskT >= 0;
    mTriangle.set = set;
    mTriangle.offsetY = mState->scissorOffset[1];
    mTriangle.colors = mColors;
    mTriangle.depths = mDepths;
    return true;
}

void GXPixelPipeline::shadeAffineRows(GXAffineRow const* rows, int count, f32 dzdx)
{
    mTriangle.dzdx = dzdx;
    switch (mSimple)
    {
    case Simple::modulate:
        return affineRowsOf<true, true>(rows, count);
    case Simple::texture:
        return affineRowsOf<true, false>(rows, count);
    default:
        return affineRowsOf<false, true>(rows, count);
    }
}

template <bool kTexture, bool kColor> void GXPixelPipeline::affineRowsOf(GXAffineRow const* rows, int count)
{
    pickLoop(mTriangle.steps, mTriangle.set.linear,
             [&]<bool kFlat, Fetch kFetch>()
             { affineRows<kTexture, kColor, kFlat, kFetch>(mTriangle, rows, count); });
}

void GXPixelPipeline::write(int x, int y, u32& pixel, int const (&src)[4]) const
{
    GXState const& st = *mState;
    GXPipelineState const& p = st.pipeline;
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
    // The 16-bit format keeps 5, 6 and 5 bits of colour, the format with alpha 6 bits of each
    // channel; only that one keeps alpha, the others read as opaque.
    bool const z16 = st.pixelFmt == GX_PF_RGB565_Z16;
    bool const rgba6 = st.pixelFmt == GX_PF_RGBA6_Z24;
    bool const dither = (z16 || rgba6) && st.dither;
    int const threshold = ditherThreshold(x, y, dither);
    auto const& fiveBits = kQuantised[0][threshold];
    auto const& sixBits = kQuantised[1][threshold];
    u32 result = pixel;
    if (p.colorUpdate)
    {
        result &= 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch)
        {
            // Values are 0 to 255 whichever way they were blended.
            int const value = !z16 && !rgba6   ? out[ch]
                              : z16 && ch != 1 ? fiveBits[out[ch]]
                                               : sixBits[out[ch]];
            result |= static_cast<u32>(value) << (8 * ch);
        }
    }
    if (p.alphaUpdate && rgba6)
    {
        result = (result & 0x00FFFFFFu) | static_cast<u32>(sixBits[out[3]]) << 24;
    }
    pixel = result;
}
