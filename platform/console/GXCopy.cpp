// Copies out of the embedded frame buffer: to the external frame buffer (2 bytes a pixel: Y U for
// even pixels, Y V for odd ones, as Y0 U Y1 V per pair), and to textures in the hardware's texel
// layouts. A copy that clears fills its source rectangle with the latched clear colour and depth.
#include "console/GXContext.h"
#include "console/GXTexels.h"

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

// A colour's four channels as floats, widened by interleaving with zeros (shuffles the compiler
// keeps in vector registers), and its red, green and blue back, each truncated.
using F4 = f32 __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using Bytes = u8 __attribute__((vector_size(16)));
using Words = u16 __attribute__((vector_size(16)));

F4 channels(u32 color)
{
    I4 const packed{static_cast<int32_t>(color), 0, 0, 0};
    Bytes bytes;
    std::memcpy(&bytes, &packed, sizeof bytes);
    Bytes const wide =
        __builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    Words words;
    std::memcpy(&words, &wide, sizeof words);
    Words const wider = __builtin_shufflevector(words, Words{}, 0, 8, 1, 9, 2, 10, 3, 11);
    I4 values;
    std::memcpy(&values, &wider, sizeof values);
    return __builtin_convertvector(values, F4);
}

u32 colorOf(F4 channels)
{
    I4 const v = __builtin_convertvector(channels, I4);
    return static_cast<u32>(v[0]) | static_cast<u32>(v[1]) << 8 | static_cast<u32>(v[2]) << 16;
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

void clearRectangle(GXContext& context, u32 left, u32 top, u32 width, u32 height)
{
    GXColor const c = context.state.clearColor;
    u32 const color = static_cast<u32>(c.r | c.g << 8 | c.b << 16 | c.a << 24);
    for (u32 y = top; y < top + height; ++y)
    {
        std::fill_n(&context.efbColor[y * kGXEfbWidth + left], width, color);
        std::fill_n(&context.efbDepth[y * kGXEfbWidth + left], width, context.state.clearZ);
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

// The source rectangle's colours and depths into the copy's scratch as they are.
void takeRectangle(GXContext& context, u32 left, u32 top, u32 width, u32 height)
{
    for (u32 y = 0; y < height; ++y)
    {
        std::size_t const from = static_cast<std::size_t>(top + y) * kGXEfbWidth + left;
        std::copy_n(&context.efbColor[from], width, &context.copyColors[static_cast<std::size_t>(y) * width]);
        std::copy_n(&context.efbDepth[from], width, &context.copyDepths[static_cast<std::size_t>(y) * width]);
    }
}

// The source rectangle at half its width and height into the copy's scratch: each 2x2 block
// averaged, an odd last column or row (or a single one) with itself.
void takeHalvedRectangle(GXContext& context, u32 left, u32 top, u32 width, u32 height)
{
    u32 const outWidth = std::max<u32>(1, width / 2);
    u32 const outHeight = std::max<u32>(1, height / 2);
    for (u32 y = 0; y < outHeight; ++y)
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

// One source line of the display copy as its pixels go out: the vertical filter over the line
// above, the line and the line below (each clamped to the source rectangle where the copy clamps),
// then the gamma. A whole line at a time, so that the filter's weights and lines are found once.
void copyLine(GXContext const& context, u32 line, u32 left, u32 top, u32 bottom, u32 width,
              std::array<u8, 256> const& gamma, u32* out)
{
    GXState const& s = context.state;
    u32 const* const source = context.efbColor.data() + left;
    if (s.verticalFilter)
    {
        bool const clampTop = (s.copyClamp & GX_CLAMP_TOP) != 0;
        bool const clampBottom = (s.copyClamp & GX_CLAMP_BOTTOM) != 0;
        u32 const above = line == top && (clampTop || line == 0) ? line : line - 1;
        u32 const below = line + 1 == bottom && (clampBottom || line + 1 >= kGXEfbHeight) ? line : line + 1;
        F4 const w0 = F4{} + static_cast<f32>(s.vfilter[0] + s.vfilter[1]);
        F4 const w1 = F4{} + static_cast<f32>(s.vfilter[2] + s.vfilter[3] + s.vfilter[4]);
        F4 const w2 = F4{} + static_cast<f32>(s.vfilter[5] + s.vfilter[6]);
        u32 const* const a = source + above * kGXEfbWidth;
        u32 const* const m = source + line * kGXEfbWidth;
        u32 const* const b = source + below * kGXEfbWidth;
        for (u32 x = 0; x < width; ++x)
        {
            // All four channels at once: the sums stay below 2^24, so floats hold them exactly and
            // (sum + 32) / 64 truncates as the integer shift does.
            F4 const sum = w0 * channels(a[x]) + w1 * channels(m[x]) + w2 * channels(b[x]);
            F4 const level = (sum + 32.0f) * (1.0f / 64.0f);
            out[x] = colorOf(level < 255.0f ? level : 255.0f);
        }
    }
    else
    {
        std::copy_n(source + line * kGXEfbWidth, width, out);
    }
    if (s.gamma != GX_GM_1_0)
    {
        for (u32 x = 0; x < width; ++x)
        {
            u32 const c = out[x];
            out[x] = gamma[channel(c, 0)] | gamma[channel(c, 1)] << 8 | gamma[channel(c, 2)] << 16;
        }
    }
}

// Every byte's value through a gamma other than 1.0, worked out once a copy.
std::array<u8, 256> gammaTable(GXGamma gamma)
{
    f32 const exponent = gamma == GX_GM_1_7 ? 1.0f / 1.7f : 1.0f / 2.2f;
    std::array<u8, 256> table{};
    for (int i = 0; i < 256; ++i)
    {
        table[i] = static_cast<u8>(std::lround(255.0f * std::pow(static_cast<u8>(i) / 255.0f, exponent)));
    }
    return table;
}

// A colour's Y, U and V (each 16 to 240) in the first three lanes. The sums are integers below
// 2^24, exact as floats; the shift rounds down as the integer formula's does.
I4 toYuv(u32 color)
{
    F4 const c = channels(color);
    F4 const sum =
        c[0] * F4{66, -38, 112, 0} + c[1] * F4{129, -74, -94, 0} + c[2] * F4{25, 112, -18, 0} + 128.0f;
    return (__builtin_convertvector(sum, I4) >> 8) + I4{16, 128, 128, 0};
}

// A line's pixels as pairs Y0 U Y1 V, U and V averaged over the pair; an odd last pixel pairs
// with itself.
void encodeLine(u32 const* colors, u32 width, u8* row)
{
    for (u32 x = 0; x < width; x += 2)
    {
        I4 const first = toYuv(colors[x]);
        I4 const second = toYuv(colors[std::min(x + 1, width - 1)]);
        I4 const chroma = (first + second) / 2;
        row[2 * x] = static_cast<u8>(first[0]);
        row[2 * x + 1] = static_cast<u8>(chroma[1]);
        row[2 * x + 2] = static_cast<u8>(second[0]);
        row[2 * x + 3] = static_cast<u8>(chroma[2]);
    }
}
} // namespace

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
    u8* const out = static_cast<u8*>(dest);
    std::array<u8, 256> const gamma = s.gamma != GX_GM_1_0 ? gammaTable(s.gamma) : std::array<u8, 256>{};
    // A source line is filtered once however many lines the scale makes of it.
    u32 colors[kGXEfbWidth];
    u32 filteredLine = UINT32_MAX;
    for (u32 y = 0; y < lines; ++y)
    {
        u32 const line = top + std::min(height - 1, static_cast<u32>(y / s.yScale));
        if (line != filteredLine)
        {
            copyLine(context, line, left, top, top + height, width, gamma, colors);
            filteredLine = line;
        }
        encodeLine(colors, width, out + static_cast<u64>(y) * stride * 2);
    }
    recordCopy(context, GXRecordEntry::kDisplayCopy, dest, s.dispCopySrc, GX_TF_RGBA8, clear != 0);
    if (clear != 0)
    {
        clearRectangle(context, left, top, width, height);
    }
}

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
    context.copyColors.resize(static_cast<std::size_t>(outWidth) * outHeight);
    context.copyDepths.resize(context.copyColors.size());
    if (scale == 1)
    {
        takeRectangle(context, left, top, width, height);
    }
    else
    {
        takeHalvedRectangle(context, left, top, width, height);
    }
    gxEncodeTexels(s.texCopyFormat, context.copyColors.data(), context.copyDepths.data(), outWidth, outHeight,
                   static_cast<u8*>(dest));
    context.textures.invalidateRange(dest, bytes);
    recordCopy(context, GXRecordEntry::kTextureCopy, dest, s.texCopySrc, s.texCopyFormat, clear != 0);
    if (clear != 0)
    {
        clearRectangle(context, left, top, width, height);
    }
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
