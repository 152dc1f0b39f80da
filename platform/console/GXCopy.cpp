// Copies out of the embedded frame buffer: to the external frame buffer (2 bytes a pixel: Y U for
// even pixels, Y V for odd ones, as Y0 U Y1 V per pair), and to textures in the hardware's texel
// layouts. A copy that clears fills its source rectangle with the latched clear colour and depth.
#include "console/GXContext.h"
#include "console/GXTexels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// One display-copy pixel: the vertical filter over the line above, the line and the line below,
// each clamped to the source rectangle where the copy clamps.
u32 filteredPixel(GXContext const& context, u32 x, u32 line, u32 top, u32 bottom)
{
    GXState const& s = context.state;
    if (!s.verticalFilter)
    {
        return context.efbColor[line * kGXEfbWidth + x];
    }
    bool const clampTop = (s.copyClamp & GX_CLAMP_TOP) != 0;
    bool const clampBottom = (s.copyClamp & GX_CLAMP_BOTTOM) != 0;
    u32 const above = line == top && (clampTop || line == 0) ? line : line - 1;
    u32 const below = line + 1 == bottom && (clampBottom || line + 1 >= kGXEfbHeight) ? line : line + 1;
    u32 const weights[3] = {u32{s.vfilter[0]} + s.vfilter[1], u32{s.vfilter[2]} + s.vfilter[3] + s.vfilter[4],
                            u32{s.vfilter[5]} + s.vfilter[6]};
    u32 const lines[3] = {above, line, below};
    u32 out = 0;
    for (int ch = 0; ch < 3; ++ch)
    {
        u32 sum = 0;
        for (int k = 0; k < 3; ++k)
        {
            sum += weights[k] * channel(context.efbColor[lines[k] * kGXEfbWidth + x], ch);
        }
        out |= std::min<u32>(255, (sum + 32) >> 6) << (8 * ch);
    }
    return out;
}

u8 gammaCorrected(u8 value, GXGamma gamma)
{
    if (gamma == GX_GM_1_0)
    {
        return value;
    }
    f32 const exponent = gamma == GX_GM_1_7 ? 1.0f / 1.7f : 1.0f / 2.2f;
    return static_cast<u8>(std::lround(255.0f * std::pow(value / 255.0f, exponent)));
}

void toYuv(u32 color, int& y, int& u, int& v)
{
    int const r = channel(color, 0);
    int const g = channel(color, 1);
    int const b = channel(color, 2);
    y = 16 + ((66 * r + 129 * g + 25 * b + 128) >> 8);
    u = 128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8);
    v = 128 + ((112 * r - 94 * g - 18 * b + 128) >> 8);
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
    for (u32 y = 0; y < lines; ++y)
    {
        u32 const line = top + std::min(height - 1, static_cast<u32>(y / s.yScale));
        u8* row = out + static_cast<u64>(y) * stride * 2;
        for (u32 x = 0; x < width; x += 2)
        {
            int yuv[2][3];
            for (u32 k = 0; k < 2; ++k)
            {
                u32 const px = left + std::min(x + k, width - 1);
                u32 c = filteredPixel(context, px, line, top, top + height);
                c = gammaCorrected(channel(c, 0), s.gamma) | gammaCorrected(channel(c, 1), s.gamma) << 8 |
                    gammaCorrected(channel(c, 2), s.gamma) << 16;
                toYuv(c, yuv[k][0], yuv[k][1], yuv[k][2]);
            }
            row[2 * x] = static_cast<u8>(std::clamp(yuv[0][0], 0, 255));
            row[2 * x + 1] = static_cast<u8>(std::clamp((yuv[0][1] + yuv[1][1]) / 2, 0, 255));
            row[2 * x + 2] = static_cast<u8>(std::clamp(yuv[1][0], 0, 255));
            row[2 * x + 3] = static_cast<u8>(std::clamp((yuv[0][2] + yuv[1][2]) / 2, 0, 255));
        }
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
    for (u32 y = 0; y < outHeight; ++y)
    {
        for (u32 x = 0; x < outWidth; ++x)
        {
            // A copy with mipmap averages each 2x2 block.
            u32 sums[5] = {};
            for (u32 k = 0; k < scale * scale; ++k)
            {
                u32 const sx = left + std::min(x * scale + k % scale, width - 1);
                u32 const sy = top + std::min(y * scale + k / scale, height - 1);
                u32 const c = context.efbColor[sy * kGXEfbWidth + sx];
                for (int ch = 0; ch < 4; ++ch)
                {
                    sums[ch] += channel(c, ch);
                }
                sums[4] += context.efbDepth[sy * kGXEfbWidth + sx] / (scale * scale);
            }
            u32 const n = scale * scale;
            context.copyColors[y * outWidth + x] =
                gxPackColor(sums[0] / n, sums[1] / n, sums[2] / n, sums[3] / n);
            context.copyDepths[y * outWidth + x] = sums[4];
        }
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
