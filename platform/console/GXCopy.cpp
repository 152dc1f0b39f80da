// Copies out of the embedded frame buffer: to the external frame buffer (2 bytes a pixel: Y U for
// even pixels, Y V for odd ones, as Y0 U Y1 V per pair), and to textures in the hardware's texel
// layouts. A copy that clears fills its source rectangle with the latched clear colour and depth.
// The display copy works on whole lines in SSE2 vectors, four or eight pixels at a time.
#include "console/GXContext.h"
#include "console/GXDrawQueue.h"
#include "console/GXTexels.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
u8 channel(u32 color, int index)
{
    return static_cast<u8>(color >> (8 * index));
}

// The source rectangle cut to the frame buffer; false (after a counted error) when nothing is left.
bool cutRectangle(u16 const (&src)[4], u32& left, u32& top, u32& width, u32& height)
{
    left = src[0];
    top = src[1];
    width = left < kGXEfbWidth ? std::min<u32>(src[2], kGXEfbWidth - left) : 0;
    height = top < kGXEfbHeight ? std::min<u32>(src[3], kGXEfbHeight - top) : 0;
    if (width != src[2] || height != src[3])
    {
        gxError("copy source outside the embedded frame buffer cut");
    }
    return width > 0 && height > 0;
}

// Rows from..to (exclusive) of the rectangle's columns filled with the clear colour and depth.
void clearRows(GXState const& s, u32* colors, u32* depths, u32 left, u32 width, u32 from, u32 to)
{
    GXColor const c = s.clearColor;
    u32 const color = static_cast<u32>(c.r | c.g << 8 | c.b << 16 | c.a << 24);
    for (u32 y = from; y < to; ++y)
    {
        std::fill_n(colors + y * kGXEfbWidth + left, width, color);
        std::fill_n(depths + y * kGXEfbWidth + left, width, s.clearZ);
    }
}

bool roomFor(void* dest, u64 bytes, char const* what)
{
    if (dest == nullptr || gxWritableBytes(dest) < bytes)
    {
        gxError(what);
        return false;
    }
    return true;
}

void recordCopy(GXContext& context, GXRecordEntry::Kind kind, void* dest, u16 const (&src)[4],
                GXTexFmt format, bool clear)
{
    if (!context.recording)
    {
        return;
    }
    GXRecordEntry& entry = context.record.emplace_back();
    entry.kind = kind;
    entry.dest = dest;
    std::copy_n(src, 4, entry.copySrc);
    entry.copyFormat = format;
    entry.clear = clear;
}

// Draws held back are drawn before a display copy reads them, unless the copy clears every pixel
// they drew: then nothing can read them any more, and they are dropped.
void settleHeldDraws(GXContext& context, bool cleared)
{
    context.displayCopyUndrawn = cleared && !context.held.empty();
    if (cleared)
    {
        context.held.drop();
        return;
    }
    gxReleaseHeldDraws();
}

// Rows from..to (exclusive) of the source rectangle's colours and depths into the copy's scratch as
// they are.
void takeRectangle(GXContext& context, u32 left, u32 top, u32 width, u32 from, u32 to)
{
    for (u32 y = from; y < to; ++y)
    {
        std::size_t const at = static_cast<std::size_t>(top + y) * kGXEfbWidth + left;
        std::copy_n(&context.efbColor[at], width, &context.copyColors[static_cast<std::size_t>(y) * width]);
        std::copy_n(&context.efbDepth[at], width, &context.copyDepths[static_cast<std::size_t>(y) * width]);
    }
}

// Rows from..to (exclusive) of the source rectangle at half its width and height into the copy's
// scratch: each 2x2 block averaged, an odd last column or row (or a single one) with itself.
void takeHalvedRectangle(GXContext& context, u32 left, u32 top, u32 width, u32 height, u32 from, u32 to)
{
    u32 const outWidth = std::max<u32>(1, width / 2);
    for (u32 y = from; y < to; ++y)
    {
        for (u32 x = 0; x < outWidth; ++x)
        {
            u32 sums[5] = {};
            for (u32 k = 0; k < 4; ++k)
            {
                u32 const sx = left + std::min(x * 2 + k % 2, width - 1);
                u32 const sy = top + std::min(y * 2 + k / 2, height - 1);
                u32 const c = context.efbColor[sy * kGXEfbWidth + sx];
                for (int ch = 0; ch < 4; ++ch)
                {
                    sums[ch] += channel(c, ch);
                }
                sums[4] += context.efbDepth[sy * kGXEfbWidth + sx] / 4;
            }
            context.copyColors[y * outWidth + x] =
                gxPackColor(sums[0] / 4, sums[1] / 4, sums[2] / 4, sums[3] / 4);
            context.copyDepths[y * outWidth + x] = sums[4];
        }
    }
}

// Copies are shared out among the drawing workers in parts of this many rows of their output: a
// multiple of every format's tile height, so that a texture copy's parts are whole rows of tiles.
constexpr u32 kCopyPartRows = 16;

u32 copyParts(u32 rows)
{
    return (rows + kCopyPartRows - 1) / kCopyPartRows;
}

// The vertical filter's weights of the lines above, the line itself and below, in every 16-bit
// lane. When they sum to at most 256, a channel's sum (with the rounding) fits 16 bits.
struct LineFilter
{
    __m128i above;
    __m128i line;
    __m128i below;
    bool narrow;
};

LineFilter lineFilter(u8 const (&vfilter)[7])
{
    int const above = vfilter[0] + vfilter[1];
    int const line = vfilter[2] + vfilter[3] + vfilter[4];
    int const below = vfilter[5] + vfilter[6];
    return {_mm_set1_epi16(static_cast<short>(above)), _mm_set1_epi16(static_cast<short>(line)),
            _mm_set1_epi16(static_cast<short>(below)), above + line + below <= 256};
}

[[gnu::always_inline]] inline __m128i load(void const* p)
{
    return _mm_loadu_si128(static_cast<__m128i const*>(p));
}

[[gnu::always_inline]] inline void store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// Two pixels' channels as words from each line to their filtered channels as words, each
// (above w0 + line w1 + below w2 + 32) / 64.
template <bool narrow>
[[gnu::always_inline]] inline __m128i filterPair(__m128i above, __m128i line, __m128i below,
                                                 LineFilter const& f)
{
    if constexpr (narrow)
    {
        __m128i const sum =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(above, f.above), _mm_mullo_epi16(line, f.line)),
                          _mm_add_epi16(_mm_mullo_epi16(below, f.below), _mm_set1_epi16(32)));
        return _mm_srli_epi16(sum, 6);
    }
    else
    {
        // 32-bit sums of the pairs (above, line) and (below, 1) by (w0, w1) and (w2, 32).
        __m128i const aboveAndLine = _mm_unpacklo_epi16(f.above, f.line);
        __m128i const belowAndRounding = _mm_unpacklo_epi16(f.below, _mm_set1_epi16(32));
        __m128i const one = _mm_set1_epi16(1);
        auto weigh = [&](__m128i al, __m128i b1)
        {
            __m128i const sum =
                _mm_add_epi32(_mm_madd_epi16(al, aboveAndLine), _mm_madd_epi16(b1, belowAndRounding));
            return _mm_srli_epi32(sum, 6);
        };
        return _mm_packs_epi32(weigh(_mm_unpacklo_epi16(above, line), _mm_unpacklo_epi16(below, one)),
                               weigh(_mm_unpackhi_epi16(above, line), _mm_unpackhi_epi16(below, one)));
    }
}

// Four pixels filtered, each channel at most 255.
template <bool narrow>
[[gnu::always_inline]] inline __m128i filterQuad(__m128i above, __m128i line, __m128i below,
                                                 LineFilter const& f)
{
    __m128i const zero = _mm_setzero_si128();
    __m128i const first = filterPair<narrow>(_mm_unpacklo_epi8(above, zero), _mm_unpacklo_epi8(line, zero),
                                             _mm_unpacklo_epi8(below, zero), f);
    __m128i const second = filterPair<narrow>(_mm_unpackhi_epi8(above, zero), _mm_unpackhi_epi8(line, zero),
                                              _mm_unpackhi_epi8(below, zero), f);
    return _mm_packus_epi16(first, second);
}

// A line filtered into out, which has room for three pixels past the width.
template <bool narrow>
void filterLine(u32 const* above, u32 const* line, u32 const* below, u32 width, LineFilter const& f, u32* out)
{
    u32 x = 0;
    for (; x + 4 <= width; x += 4)
    {
        store(out + x, filterQuad<narrow>(load(above + x), load(line + x), load(below + x), f));
    }
    if (x < width)
    {
        // The last pixels from copies, so that nothing past the lines is read.
        u32 a[4] = {};
        u32 m[4] = {};
        u32 b[4] = {};
        std::copy_n(above + x, width - x, a);
        std::copy_n(line + x, width - x, m);
        std::copy_n(below + x, width - x, b);
        store(out + x, filterQuad<narrow>(load(a), load(m), load(b), f));
    }
}

// Every byte's value through a gamma other than 1.0, worked out once.
std::array<u8, 256> const& gammaTable(GXGamma gamma)
{
    auto table = [](f32 exponent)
    {
        std::array<u8, 256> values{};
        for (int i = 0; i < 256; ++i)
        {
            values[i] =
                static_cast<u8>(std::lround(255.0f * std::pow(static_cast<u8>(i) / 255.0f, exponent)));
        }
        return values;
    };
    static std::array<u8, 256> const k17 = table(1.0f / 1.7f);
    static std::array<u8, 256> const k22 = table(1.0f / 2.2f);
    return gamma == GX_GM_1_7 ? k17 : k22;
}

void applyGamma(std::array<u8, 256> const& gamma, u32* colors, u32 width)
{
    for (u32 x = 0; x < width; ++x)
    {
        u32 const c = colors[x];
        colors[x] = gamma[channel(c, 0)] | gamma[channel(c, 1)] << 8 | gamma[channel(c, 2)] << 16;
    }
}

// Eight pixels (four in each vector) as Y0 U Y1 V per pair, U and V averaged over the pair:
// Y = (66 R + 129 G + 25 B + 128) / 256 + 16, U = (-38 R - 74 G + 112 B + 128) / 256 + 128 and
// V = (112 R - 94 G - 18 B + 128) / 256 + 128, rounded down. Each pixel's (R, B) and (G, A) words
// are multiplied in pairs into 32-bit sums; the offsets keep every sum positive before the shift.
[[gnu::always_inline]] inline __m128i encodeOctet(__m128i first, __m128i second)
{
    __m128i const redBlue = _mm_set1_epi32(0x00FF00FF);
    __m128i const rb[2] = {_mm_and_si128(first, redBlue), _mm_and_si128(second, redBlue)};
    __m128i const ga[2] = {_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8)};
    auto weigh = [&](short r, short g, short b, int offset)
    {
        __m128i const byRedBlue = _mm_set_epi16(b, r, b, r, b, r, b, r);
        __m128i const byGreen = _mm_set1_epi32(static_cast<u16>(g));
        auto sum = [&](int i)
        {
            __m128i const s = _mm_add_epi32(_mm_madd_epi16(rb[i], byRedBlue), _mm_madd_epi16(ga[i], byGreen));
            return _mm_srli_epi32(_mm_add_epi32(s, _mm_set1_epi32(offset)), 8);
        };
        return _mm_packs_epi32(sum(0), sum(1));
    };
    __m128i const y = weigh(66, 129, 25, 128 + 16 * 256);
    __m128i const u = weigh(-38, -74, 112, 128 + 128 * 256);
    __m128i const v = weigh(112, -94, -18, 128 + 128 * 256);
    // Each pair's U and V summed, side by side in a 32-bit lane, then halved in their 16 bits.
    __m128i const ones = _mm_set1_epi16(1);
    __m128i const chroma =
        _mm_srli_epi16(_mm_or_si128(_mm_madd_epi16(u, ones), _mm_slli_epi32(_mm_madd_epi16(v, ones), 16)), 1);
    return _mm_or_si128(y, _mm_slli_epi16(chroma, 8));
}

// A line's pixels into the external frame buffer's row; an odd last pixel pairs with itself.
void encodeLine(u32 const* colors, u32 width, u8* row)
{
    u32 x = 0;
    for (; x + 8 <= width; x += 8)
    {
        store(row + 2 * x, encodeOctet(load(colors + x), load(colors + x + 4)));
    }
    if (x < width)
    {
        u32 const rest = width - x;
        u32 last[8] = {};
        std::copy_n(colors + x, rest, last);
        last[rest] = last[rest - 1];
        u8 bytes[16];
        store(bytes, encodeOctet(load(last), load(last + 4)));
        std::memcpy(row + 2 * x, bytes, 4 * ((rest + 1) / 2));
    }
}

// What the display copy reads and how it changes the lines before they are encoded.
struct DisplaySource
{
    u32 left;
    u32 top;
    u32 bottom;
    u32 width;
    LineFilter filter;
    std::array<u8, 256> const* gamma; // null for 1.0
};

// One source line as its pixels go out: filtered over the lines above and below (each clamped to
// the source rectangle where the copy clamps), then through the gamma; the frame buffer's own row
// when neither changes it.
u32 const* outgoingLine(GXState const& s, u32 const* colors, DisplaySource const& src, u32 line, u32* scratch)
{
    u32 const* const source = colors + src.left;
    u32 const* const row = source + line * kGXEfbWidth;
    if (s.verticalFilter)
    {
        bool const clampTop = (s.copyClamp & GX_CLAMP_TOP) != 0;
        bool const clampBottom = (s.copyClamp & GX_CLAMP_BOTTOM) != 0;
        u32 const above = line == src.top && (clampTop || line == 0) ? line : line - 1;
        u32 const below =
            line + 1 == src.bottom && (clampBottom || line + 1 >= kGXEfbHeight) ? line : line + 1;
        u32 const* const a = source + above * kGXEfbWidth;
        u32 const* const b = source + below * kGXEfbWidth;
        if (src.filter.narrow)
        {
            filterLine<true>(a, row, b, src.width, src.filter, scratch);
        }
        else
        {
            filterLine<false>(a, row, b, src.width, src.filter, scratch);
        }
    }
    else if (src.gamma != nullptr)
    {
        std::copy_n(row, src.width, scratch);
    }
    else
    {
        return row;
    }
    if (src.gamma != nullptr)
    {
        applyGamma(*src.gamma, scratch, src.width);
    }
    return scratch;
}
} // namespace

// A display copy as recorded: where it goes and the rectangle it takes, checked as it was sent. Its
// parts are runs of output lines; a copy that clears is followed by a clear of its rectangle, once
// no part reads the lines any more (the vertical filter reads the lines around each).
struct GXDisplayCopyJob
{
    u8* dest;
    u32 left;
    u32 top;
    u32 width;
    u32 height;
    u32 stride;
    u32 lines;

    // Copies under the state the copy was sent with, once everything sent before it is drawn.
    static void run(GXState const* state, void const* parameters, u32 part)
    {
        static_cast<GXDisplayCopyJob const*>(parameters)->copy(*state, part);
    }

    void copy(GXState const& s, u32 part) const
    {
        u32 const* const colors = gxContext().efbColor.data();
        DisplaySource const source{left,
                                   top,
                                   top + height,
                                   width,
                                   lineFilter(s.vfilter),
                                   s.gamma != GX_GM_1_0 ? &gammaTable(s.gamma) : nullptr};
        u32 const rowBytes = 4 * ((width + 1) / 2);
        alignas(16) u32 scratch[kGXEfbWidth + 4];
        u32 encodedLine = UINT32_MAX;
        u32 const last = std::min(lines, (part + 1) * kCopyPartRows);
        for (u32 y = part * kCopyPartRows; y < last; ++y)
        {
            u8* const row = dest + static_cast<u64>(y) * stride * 2;
            u32 const line = top + std::min(height - 1, static_cast<u32>(y / s.yScale));
            if (line == encodedLine)
            {
                // A line the scale repeats is the row above again.
                std::memcpy(row, row - stride * 2, rowBytes);
                continue;
            }
            encodeLine(outgoingLine(s, colors, source, line, scratch), width, row);
            encodedLine = line;
        }
    }
};

static_assert(sizeof(GXDisplayCopyJob) <= GXDrawQueue::kMaxJobBytes);

// The clear a copy makes of its source rectangle, in parts of rows.
struct GXCopyClearJob
{
    u32 left;
    u32 top;
    u32 width;
    u32 height;

    static void run(GXState const* state, void const* parameters, u32 part)
    {
        auto const& job = *static_cast<GXCopyClearJob const*>(parameters);
        GXContext& context = gxContext();
        u32 const from = job.top + part * kCopyPartRows;
        clearRows(*state, context.efbColor.data(), context.efbDepth.data(), job.left, job.width, from,
                  std::min(job.top + job.height, from + kCopyPartRows));
    }
};

static_assert(sizeof(GXCopyClearJob) <= GXDrawQueue::kMaxJobBytes);

void GXCopyDisp(void* dest, BOOL clear)
{
    GXContext& context = gxContext();
    GXState const& s = context.state;
    u32 left, top, width, height;
    if (!cutRectangle(s.dispCopySrc, left, top, width, height))
    {
        return;
    }
    u32 const stride = (std::max<u32>(s.dispCopyDst[0], width) + 15) & ~15u;
    u32 const lines = static_cast<u32>(height * s.yScale + 0.5f);
    if (!roomFor(dest, static_cast<u64>(stride) * lines * 2, "GXCopyDisp: null or too small frame buffer"))
    {
        return;
    }
    recordCopy(context, GXRecordEntry::kDisplayCopy, dest, s.dispCopySrc, GX_TF_RGBA8, clear != 0);
    settleHeldDraws(context, clear != 0 && context.held.clearedBy(left, top, width, height));
    // Made by the drawing workers after everything sent before it, while the game goes on; when its
    // draws were dropped there is no picture to copy, only the clear to make.
    GXDrawQueue& queue = gxDrawQueue();
    if (!context.displayCopyUndrawn)
    {
        GXDisplayCopyJob const job{static_cast<u8*>(dest), left, top, width, height, stride, lines};
        queue.addJob(&s, context.stateRevision, &GXDisplayCopyJob::run, &job, sizeof job, copyParts(lines));
    }
    if (clear != 0)
    {
        GXCopyClearJob const job{left, top, width, height};
        queue.addJob(&s, context.stateRevision, &GXCopyClearJob::run, &job, sizeof job, copyParts(height));
    }
}

// A texture copy as recorded: checked as it was sent, made by the drawing once everything sent before
// it is drawn, with the texture decoded from its memory before (if any) decoded again there, so that
// the game thread neither takes the rectangle nor encodes or decodes the texels. Its parts are rows
// of tiles, each reading, writing and clearing rows of its own.
struct GXTextureCopyJob
{
    u8* dest;
    GXTextureCache::Entry* decoded; // null when no texture was decoded from dest
    u32 left;
    u32 top;
    u32 width;
    u32 height;
    u32 outWidth;
    u32 outHeight;
    GXTexFmt format;
    bool halve;
    bool clear;

    static void run(GXState const* state, void const* parameters, u32 part)
    {
        static_cast<GXTextureCopyJob const*>(parameters)->copy(*state, part);
    }

    void copy(GXState const& s, u32 part) const
    {
        GXContext& context = gxContext();
        u32 const from = part * kCopyPartRows;
        u32 const to = std::min(outHeight, from + kCopyPartRows);
        if (halve)
        {
            takeHalvedRectangle(context, left, top, width, height, from, to);
        }
        else
        {
            takeRectangle(context, left, top, width, from, to);
        }
        std::size_t const first = static_cast<std::size_t>(from) * outWidth;
        gxEncodeTexels(format, context.copyColors.data() + first, context.copyDepths.data() + first, outWidth,
                       to - from, dest + gxTexelBytes(format, outWidth, from));
        if (decoded != nullptr)
        {
            context.textures.decodeCopy(*decoded, dest, from, to - from);
        }
        if (clear)
        {
            // The last part clears a halved copy's odd last row too, which no part reads.
            u32 const scale = halve ? 2 : 1;
            u32 const end = to == outHeight ? top + height : top + to * scale;
            clearRows(s, context.efbColor.data(), context.efbDepth.data(), left, width, top + from * scale,
                      end);
        }
    }
};

static_assert(sizeof(GXTextureCopyJob) <= GXDrawQueue::kMaxJobBytes);

void GXCopyTex(void* dest, BOOL clear)
{
    GXContext& context = gxContext();
    GXState const& s = context.state;
    u32 left, top, width, height;
    if (!cutRectangle(s.texCopySrc, left, top, width, height))
    {
        return;
    }
    u32 const scale = s.texCopyMipmap ? 2 : 1;
    u32 const outWidth = std::max<u32>(1, width / scale);
    u32 const outHeight = std::max<u32>(1, height / scale);
    u64 const bytes = gxTexelBytes(s.texCopyFormat, outWidth, outHeight);
    if (bytes == 0)
    {
        gxError("GXCopyTex: format the copy cannot write");
        return;
    }
    if (!roomFor(dest, bytes, "GXCopyTex: null or too small texture buffer"))
    {
        return;
    }
    std::size_t const texels = static_cast<std::size_t>(outWidth) * outHeight;
    if (context.copyColors.size() < texels)
    {
        gxDrawQueue().finish(); // a copy sent before may still use the scratch
        context.copyColors.resize(texels);
        context.copyDepths.resize(texels);
    }
    gxReleaseHeldDraws(); // the copy reads what they draw
    recordCopy(context, GXRecordEntry::kTextureCopy, dest, s.texCopySrc, s.texCopyFormat, clear != 0);
    GXTextureCopyJob const job{static_cast<u8*>(dest),
                               context.textures.beginCopy(dest, s.texCopyFormat, outWidth, outHeight),
                               left,
                               top,
                               width,
                               height,
                               outWidth,
                               outHeight,
                               s.texCopyFormat,
                               scale == 2,
                               clear != 0};
    GXDrawQueue& queue = gxDrawQueue();
    queue.addJob(&s, context.stateRevision, &GXTextureCopyJob::run, &job, sizeof job, copyParts(outHeight));
    queue.finish(); // the CPU may read the texels once the copy returns
}

u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, u8 mipmap, u8 maxLod)
{
    u32 const levels = mipmap != 0 ? std::max<u32>(1, maxLod) : 1;
    u64 total = 0;
    u32 w = width;
    u32 h = height;
    for (u32 level = 0; level < levels; ++level)
    {
        total += gxTexelBytes(format, w, h);
        w = std::max<u32>(1, w / 2);
        h = std::max<u32>(1, h / 2);
    }
    return static_cast<u32>(std::min<u64>(total, UINT32_MAX));
}
