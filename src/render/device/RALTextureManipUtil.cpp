/*
 * Reads, writes and changes single texels, rows and whole textures. Single-texel calls ask the
 * texture where a texel's channel bytes lie, then work on those bytes; a null address means the
 * format lacks that channel. Subtraction turns the float colours into byte changes once and
 * applies them by texel, or four channels at a time in one 64-bit word for a tiled RGBA8 row.
 * Whole-texture calls build or receive a RALTextureCopierARGB and leave the tile walk to it.
 */
#include "render/device/RALTextureManipUtil.h"

#include "core/math/ZKUColor.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALTextureCopierARGB.h"

#include <cmath>

namespace
{
// 255 x channel truncated, modulo 256; not a number or beyond any byte count gives 0.
unsigned char scaledByte(float channel)
{
    float const scaled = channel * 255.0f;
    // The bound is the largest float below 2 to the 31st, which keeps the cast to int defined; a
    // value that is not a number fails the comparison as well. Below it, 1.5 scales to 382 and
    // wraps to 126, where toByte would clamp to 255.
    if (!(std::fabs(scaled) < 2147483520.0f))
    {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<int>(scaled) & 255);
}

// A channel's amount and floor as bytes, and whether it adds (a negative amount).
struct ChannelChange
{
    // The sign is moved into adds, so the stored amount is a magnitude: -0.2 becomes adds with
    // amount 51. In the initialisers, amount and floor name the parameters, not the members.
    ChannelChange(float amount, float floor)
        : adds(amount < 0.0f), amount(scaledByte(adds ? -amount : amount)), floor(scaledByte(floor))
    {
    }

    // Gives the amount taken from the byte, negative when something was added, so the results of
    // several channels can be summed. A missing channel counts as 0.
    int apply(unsigned char* byte, unsigned char const* data, unsigned char const* limitData) const
    {
        if (byte == nullptr)
        {
            return 0;
        }
        if (!adds)
        {
            return RALTextureManipUtil::subtractColorValue(*byte, amount, floor);
        }
        // The limits lie in a buffer laid out like the texels, so the byte's offset from data
        // finds its own limit. Without such a buffer a channel may rise to 255.
        unsigned char const limit = limitData != nullptr ? limitData[byte - data] : 255;
        return -RALTextureManipUtil::addColorValue(*byte, amount, limit);
    }

    // Must stay declared before amount, because members are initialised in this order and amount's
    // initialiser reads it.
    bool adds;
    unsigned char amount;
    unsigned char floor;
};

// One colour's change of a texel, worked out once for every texel it is applied to.
struct TexelChange
{
    TexelChange(ZKUColor const& amount, ZKUColor const& floor)
        : red(amount.r, floor.r), green(amount.g, floor.g), blue(amount.b, floor.b), alpha(amount.a, floor.a)
    {
    }

    int apply(unsigned char* r, unsigned char* g, unsigned char* b, unsigned char* a, unsigned char const* data,
              unsigned char const* limitData) const
    {
        return red.apply(r, data, limitData) + green.apply(g, data, limitData) + blue.apply(b, data, limitData) +
               alpha.apply(a, data, limitData);
    }
    bool adds() const { return red.adds || green.adds || blue.adds || alpha.adds; }

    ChannelChange red, green, blue, alpha;
};

// Four bytes, one to each 16-bit lane of a word; the ninth bit of each lane catches a borrow.
constexpr unsigned long long kLaneLow = 0x0001000100010001ull;
// Set in each lane before a subtraction, it makes the lane at least 256. An amount of at most 255
// then cannot borrow from the next lane, and the bit survives only if the result is not negative.
constexpr unsigned long long kLaneGuard = 0x0100010001000100ull;

unsigned long long lanes(unsigned int b0, unsigned int b1, unsigned int b2, unsigned int b3)
{
    return b0 | (static_cast<unsigned long long>(b1) << 16) | (static_cast<unsigned long long>(b2) << 32) |
           (static_cast<unsigned long long>(b3) << 48);
}

// Each lane: the value less the amount, not below 0, then 0 when below the floor (what
// subtractColorValue does to one byte).
unsigned long long subtractLanes(unsigned long long values, unsigned long long amounts,
                                 unsigned long long floors)
{
    // Shifting the guard down and multiplying by 0xFF turns it into a mask of 0xFF or 0 for each
    // lane. Value 100, amount 30, floor 80: 356 - 30 = 326 keeps its guard, leaving 70; then 326 -
    // 80 = 246 has lost it, so the lane becomes 0.
    unsigned long long const less = (values | kLaneGuard) - amounts;
    unsigned long long const left = less & ((less & kLaneGuard) >> 8) * 0xFF;
    unsigned long long const above = (left | kLaneGuard) - floors;
    return left & ((above & kLaneGuard) >> 8) * 0xFF;
}

// The multiplication gathers the sum of the four lanes in the top one. Each lane must hold a byte:
// the largest sum, 4 * 255 = 1020, fits in 16 bits, so no lower lane carries upwards.
int laneSum(unsigned long long values)
{
    return static_cast<int>((values * kLaneLow) >> 48);
}

// Takes the change away from the tiled 32-bit texels x to xEnd of a row, from the alpha byte of x
// on: alpha and red sit side by side, green and blue 32 bytes further; the next texel is 2 bytes on,
// or 58 after the last of a tile.
int subtractRowRGBA8(unsigned char* alpha, unsigned int x, unsigned int xEnd, TexelChange const& change)
{
    // The lane order alpha, red, green, blue follows the byte offsets 0, 1, 32 and 33 that are
    // loaded below.
    unsigned long long const amounts =
        lanes(change.alpha.amount, change.red.amount, change.green.amount, change.blue.amount);
    unsigned long long const floors =
        lanes(change.alpha.floor, change.red.floor, change.green.floor, change.blue.floor);
    int sum = 0;
    for (; x < xEnd; ++x)
    {
        unsigned long long const values = lanes(alpha[0], alpha[1], alpha[32], alpha[33]);
        unsigned long long const left = subtractLanes(values, amounts, floors);
        sum += laneSum(values) - laneSum(left);
        alpha[0] = static_cast<unsigned char>(left);
        alpha[1] = static_cast<unsigned char>(left >> 16);
        alpha[32] = static_cast<unsigned char>(left >> 32);
        alpha[33] = static_cast<unsigned char>(left >> 48);
        // The fourth texel of a tile row starts at offset 6 and the same row of the next tile at
        // 64, hence 58. It relies on x being the texel's real column, not a count from the start
        // of the run.
        alpha += (x & 3) != 3 ? 2 : 58;
    }
    return sum;
}
} // namespace

bool RALTextureManipUtil::calcTPLColorComponentPositionsStatic(unsigned int x, unsigned int y,
                                                               unsigned int width, unsigned char* data,
                                                               eRALSurfaceFormat format, unsigned int,
                                                               unsigned char*& c0, unsigned char*& c1,
                                                               unsigned char*& c2, unsigned char*& c3)
{
    switch (format)
    {
    case kRALSurfaceFormat_RGBA8:
    {
        // A row of tiles takes width / 4 * 64 = width * 16 bytes, so the width must be a multiple
        // of 4. For (5, 6) in a width of 16 the sum is 256 + 64 + 16 + 2 = 338: alpha there, red
        // at 339, green at 370, blue at 371.
        unsigned char* const base =
            data + (y / 4) * width * 16ul + (x / 4) * 64ul + (y % 4) * 8 + (x % 4) * 2;
        c0 = base + 1, c1 = base + 32, c2 = base + 33, c3 = base;
        return true;
    }
    case kRALSurfaceFormat_A8:
    case kRALSurfaceFormat_I8:
        c0 = c1 = c2 = nullptr;
        // The single byte is handed out as the alpha position for both formats, so an I8 texel is
        // also reached through c3. For (9, 5) in a width of 16: (1 * 2 + 1) * 32 + 8 + 1 = 105.
        c3 = data + ((y / 4) * (width / 8ul) + x / 8) * 32 + (y % 4) * 8 + x % 8;
        return true;
    default:
        return false;
    }
}

bool RALTextureManipUtil::getColorValueForPixel(IRALTexture const& texture, unsigned char const* data,
                                                unsigned int pitch, eRALSurfaceFormat format, unsigned int x,
                                                unsigned int y, ZKUColor& out)
{
    unsigned char const *r, *g, *b, *a;
    if (!texture.calcColorComponentPositionsConst(x, y, data, format, pitch, r, g, b, a))
    {
        return false;
    }
    // A channel the format lacks keeps the value the caller had in out, so out should be
    // initialised beforehand.
    auto const channel = [](unsigned char const* byte, float kept) { return byte ? *byte / 255.0f : kept; };
    out = ZKUColor(channel(r, out.r), channel(g, out.g), channel(b, out.b), channel(a, out.a));
    return true;
}

bool RALTextureManipUtil::setColorValueForPixel(IRALTexture& texture, unsigned char* data, unsigned int pitch,
                                                eRALSurfaceFormat format, unsigned int x, unsigned int y,
                                                ZKUColor const& colour)
{
    unsigned char *r, *g, *b, *a;
    if (!texture.calcColorComponentPositions(x, y, data, format, pitch, r, g, b, a))
    {
        return false;
    }
    float const channels[] = {colour.r, colour.g, colour.b, colour.a};
    unsigned char* const bytes[] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        // Channels without a byte are skipped; the others are clamped by toByte, not wrapped as
        // the amounts of a subtraction are.
        if (bytes[i] != nullptr)
        {
            *bytes[i] = RALTextureCopierARGB::toByte(channels[i]);
        }
    }
    return true;
}

int RALTextureManipUtil::subtractColorValueForPixel(IRALTexture& texture, unsigned char* data,
                                                    unsigned int pitch, eRALSurfaceFormat format,
                                                    unsigned int x, unsigned int y, ZKUColor const& amount,
                                                    ZKUColor const& floor, unsigned char const* limitData)
{
    unsigned char *r, *g, *b, *a;
    if (!texture.calcColorComponentPositions(x, y, data, format, pitch, r, g, b, a))
    {
        return 0;
    }
    // Gives the net amount removed over the four channels, in byte units. A texel that cannot be
    // addressed gives 0, the same as one with nothing left to take.
    return TexelChange(amount, floor).apply(r, g, b, a, data, limitData);
}

int RALTextureManipUtil::subtractColorValueForRow(IRALTexture& texture, unsigned char* data,
                                                  unsigned int pitch, eRALSurfaceFormat format, unsigned int y,
                                                  unsigned int xBegin, unsigned int xEnd,
                                                  ZKUColor const& amount, ZKUColor const& floor,
                                                  unsigned char const* limitData)
{
    unsigned char *r, *g, *b, *a;
    if (xBegin >= xEnd || !texture.calcColorComponentPositions(xBegin, y, data, format, pitch, r, g, b, a))
    {
        return 0;
    }
    TexelChange const change(amount, floor);
    // The first texel's addresses are compared with the expected tile layout, because the texture
    // does the addressing and the format alone does not prove it. The fast path then steps through
    // the rest of the row without asking again.
    bool const tiledRGBA = format == kRALSurfaceFormat_RGBA8 && r == a + 1 && g == a + 32 && b == a + 33;
    // One adding channel sends the whole row down the slower path. The limits matter to additions
    // only, so the fast path can leave limitData out.
    if (tiledRGBA && !change.adds())
    {
        return subtractRowRGBA8(a, xBegin, xEnd, change);
    }
    // Other layouts, and additions (capped texel by texel), go through the texture's addressing.
    int sum = change.apply(r, g, b, a, data, limitData);
    // Starts one further on because the first texel's addresses were already found and used above.
    // A texel without a position is passed over and adds nothing to the sum.
    for (unsigned int x = xBegin + 1; x < xEnd; ++x)
    {
        if (texture.calcColorComponentPositions(x, y, data, format, pitch, r, g, b, a))
        {
            sum += change.apply(r, g, b, a, data, limitData);
        }
    }
    return sum;
}

// Gives the old value minus the new one, including what the floor removes. Value 100, amount 30
// and floor 80 leave 70, which is under the floor, so the value becomes 0 and the result 100. With
// value 20 and amount 30 only 20 is taken. subtractLanes must keep to the same rule, or a row
// would differ from its single texels.
int RALTextureManipUtil::subtractColorValue(unsigned char& value, unsigned char amount, unsigned char floor)
{
    int result = amount;
    if (amount > value)
    {
        result = value;
        value = 0;
    }
    else
    {
        value = static_cast<unsigned char>(value - amount);
    }
    if (value < floor)
    {
        result += value;
        value = 0;
    }
    return result;
}

int RALTextureManipUtil::addColorValue(unsigned char& value, unsigned char amount, unsigned char ceiling)
{
    // A limit below the value leaves no room; 8-bit arithmetic would wrap round instead.
    unsigned char const room = value < ceiling ? static_cast<unsigned char>(ceiling - value) : 0;
    // Value 200, amount 100 and ceiling 250 leave room for 50: the value stops at 250 and 50 is
    // returned. With a ceiling of 150 the value stays at 200 and the result is 0.
    if (amount > room)
    {
        value = value < ceiling ? ceiling : value;
        return room;
    }
    value = static_cast<unsigned char>(value + amount);
    return amount;
}

bool RALTextureManipUtil::colorFillPlatformTexture(ZKUColor const& colour, RALTextureInfo const& info,
                                                   unsigned char* data, unsigned int pitch)
{
    // A short-lived copier over the caller's memory; the default count of -1 fills the whole
    // texture.
    RALTextureCopierARGB target(info, data, pitch);
    return target.fillTexelsARGB(colour);
}

bool RALTextureManipUtil::copyTexelsFromBitmapToPlatformTexture(RALTextureInfo const& info,
                                                                unsigned char* data,
                                                                unsigned char const* bitmap,
                                                                unsigned int pitch)
{
    RALTextureCopierARGB target(info, data, pitch);
    return target.copyTexelsFromBitmapToPlatformTexture(bitmap);
}

bool RALTextureManipUtil::setupLayerBlend(RALTextureCopierARGB& target, RALTextureCopier const& source,
                                          float& amount)
{
    // Clamped in place, so the caller's amount changes even when the result is false. An amount
    // that is not a number becomes 0.
    amount = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
    return target.TexturesAreCompatible(source) && target.AssertFormat(kRALSurfaceFormat_RGBA8);
}

bool RALTextureManipUtil::blendLayers(RALTextureCopierARGB& target, RALTextureCopier const& source,
                                      float amount, ZKUColor const& colour)
{
    // The clamped amount serves as the threshold of the mask blend, which keeps its limit within
    // 0..255: 0 lets every texel through, and 1 only those with a mask value of 255.
    if (!setupLayerBlend(target, source, amount))
    {
        return false;
    }
    switch (source.GetFormat())
    {
    case kRALSurfaceFormat_RGBA8:
    case kRALSurfaceFormat_RGB8:
        // A colour layer replaces the target's red, green and blue outright and makes it opaque;
        // amount and colour play no part.
        return target.copyTexelsModifyAlpha(source, 255);
    case kRALSurfaceFormat_I8:
        // An 8-bit intensity layer is a mask for the tint: amount decides which texels are
        // touched, while the mask value sets how strongly.
        return target.copyTexelsBlendAlpha(source, colour, amount);
    default:
        return false;
    }
}
