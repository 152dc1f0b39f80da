/*
 * Reads and writes single texels of a locked texture through RALTextureManipUtil. A successful
 * lock() sets the texel pointers, pitch and format that the reading and painting methods work
 * with, and unlock() clears the pointers and the pitch. Texture coordinates become texel positions
 * in calcPixelPos. The disc painter walks an integer circle and passes horizontal spans down
 * through paintSpans and paintSpan to paintTexel, adding up the returned amounts on the way back.
 */
#include "render/material/ZKRTextureManipulator.h"

#include "render/device/RALTextureManipUtil.h"
#include "render/material/ZKRTexture.h"

#include <cmath>

namespace
{
ZKUColor operator-(ZKUColor const& a, ZKUColor const& b)
{
    return ZKUColor(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
}

ZKUColor operator+(ZKUColor const& a, ZKUColor const& b)
{
    return ZKUColor(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
}

ZKUColor operator*(ZKUColor const& a, float s)
{
    return ZKUColor(a.r * s, a.g * s, a.b * s, a.a * s);
}

// Mirrored and folded into 0..1 with whole units taken off; a loop would never end for values
// that are not finite, which count as 0.
float fold(float value)
{
    if (!std::isfinite(value))
    {
        return 0.0f;
    }
    value = std::fabs(value);
    if (value > 1.0f)
    {
        // A whole number leaves no remainder and goes to the far edge instead of 0. Floats from
        // 2^23 upward have no fraction, so they all end at 1.
        float const reduced = value - std::floor(value);
        value = reduced > 0.0f ? reduced : 1.0f;
    }
    return value;
}
} // namespace

ZKRTextureManipulator::ZKRTextureManipulator(ZKRTexture& texture, ZKRTexture const* limit)
    : mTexture(texture), mpLimit(limit)
{
}

bool ZKRTextureManipulator::lock()
{
    mFormat = mTexture.getRalInfo().surfaceFormat;
    if (mFormat != kRALSurfaceFormat_RGBA8 || mTexture.getRALTexture() == nullptr)
    {
        return false;
    }
    mpTexels = mTexture.lock(mPitch, 0, kRALCubemapFace_None);
    if (mpTexels == nullptr)
    {
        // The failed call may have written a pitch, so it is reset to the unlocked state.
        mPitch = 0;
        return false;
    }
    if (mpLimit == nullptr)
    {
        return true;
    }
    // Locking the limit only reads it.
    auto* const limit = const_cast<ZKRTexture*>(mpLimit);
    unsigned int limitPitch = 0;
    mpLimitTexels = limit->lock(limitPitch, 0, kRALCubemapFace_None);
    // The limit's texels are later passed on without a pitch of their own, so they must share the
    // painted texture's pitch and format. On failure unlock() releases whichever of the two locks
    // was obtained.
    if (mpLimitTexels == nullptr || limitPitch != mPitch ||
        limit->getRalInfo().surfaceFormat != kRALSurfaceFormat_RGBA8)
    {
        unlock();
        return false;
    }
    return true;
}

void ZKRTextureManipulator::unlock()
{
    // Each pointer tells whether its lock is held. A second call therefore does nothing, which
    // lets the destructor run after an explicit unlock.
    if (mpTexels != nullptr)
    {
        mTexture.unlock();
    }
    if (mpLimitTexels != nullptr)
    {
        const_cast<ZKRTexture*>(mpLimit)->unlock();
    }
    mpTexels = nullptr;
    mpLimitTexels = nullptr;
    mPitch = 0;
}

void ZKRTextureManipulator::calcPixelPos(ZKUVector2 const& uv, unsigned int& x, unsigned int& y) const
{
    RALTextureInfo const& info = mTexture.getRalInfo();
    // With a width of 256, 0.5 gives 127.5, cut to 127, and 1.0 gives 255, the last texel. The
    // test for 0 keeps the unsigned subtraction from wrapping.
    x = static_cast<unsigned int>(fold(uv.x) * static_cast<float>(info.width > 0 ? info.width - 1 : 0));
    y = static_cast<unsigned int>(fold(uv.y) * static_cast<float>(info.height > 0 ? info.height - 1 : 0));
}

ZKUColor ZKRTextureManipulator::getColorValue(ZKUVector2 const& uv) const
{
    ZKUColor colour;
    if (mpTexels == nullptr)
    {
        return colour;
    }
    unsigned int x = 0, y = 0;
    calcPixelPos(uv, x, y);
    RALTextureManipUtil::getColorValueForPixel(*mTexture.getRALTexture(), mpTexels, mPitch, mFormat, x, y,
                                               colour);
    return colour;
}

void ZKRTextureManipulator::colorFill(ZKUColor const& colour)
{
    if (mpTexels != nullptr)
    {
        colorFill(mTexture, mpTexels, mPitch, colour);
    }
}

// Works without a manipulator, so it checks format, device texture and texels itself. The pitch
// must come from the same lock as the texels.
bool ZKRTextureManipulator::colorFill(ZKRTexture& texture, unsigned char* texels, unsigned int pitch,
                                      ZKUColor const& colour)
{
    RALTextureInfo const& info = texture.getRalInfo();
    IRALTexture* const device = texture.getRALTexture();
    if (info.surfaceFormat != kRALSurfaceFormat_RGBA8 || device == nullptr || texels == nullptr)
    {
        return false;
    }
    for (unsigned int y = 0; y < info.height; ++y)
    {
        for (unsigned int x = 0; x < info.width; ++x)
        {
            RALTextureManipUtil::setColorValueForPixel(*device, texels, pitch, info.surfaceFormat, x, y,
                                                       colour);
        }
    }
    return true;
}

// Makes no range or lock test of its own: paintSpan keeps x and the row inside the texture, and
// subtractColorValueInCircle returns early when nothing is locked. The limit texels may be null.
int ZKRTextureManipulator::paintTexel(int x, int y, ZKUColor const& colour, ZKUColor const& floorColour) const
{
    return RALTextureManipUtil::subtractColorValueForPixel(
        *mTexture.getRALTexture(), mpTexels, mPitch, mFormat, static_cast<unsigned int>(x),
        static_cast<unsigned int>(y), colour, floorColour, mpLimitTexels);
}

int ZKRTextureManipulator::paintSpan(Span const& span, ZKUColor const& floorColour) const
{
    RALTextureInfo const& info = mTexture.getRalInfo();
    if (span.row < 0 || span.row >= static_cast<int>(info.height) || span.halfWidth <= 0)
    {
        return 0;
    }
    int const width = static_cast<int>(info.width);
    int sum = 0;
    ZKUColor colour = span.colour;
    // The left half steps the colour before painting and the right half after it, so the centre
    // texel gets the full colour once. With centre 10 and half width 3, texels 9, 8, 7 are one,
    // two and three steps down, and 10, 11, 12 are zero, one and two. The span thus covers 2 *
    // halfWidth texels, clipped at both sides.
    for (int x = span.centre - 1; x >= span.centre - span.halfWidth && x >= 0; --x)
    {
        colour = colour - span.step;
        sum += paintTexel(x, span.row, colour, floorColour);
    }
    colour = span.colour;
    for (int x = span.centre; x < span.centre + span.halfWidth && x < width; ++x)
    {
        sum += paintTexel(x, span.row, colour, floorColour);
        colour = colour - span.step;
    }
    return sum;
}

int ZKRTextureManipulator::paintSpans(Span const& below, int rowAbove, ZKUColor const& floorColour) const
{
    Span above = below;
    above.row = rowAbove;
    return paintSpan(below, floorColour) + paintSpan(above, floorColour);
}

int ZKRTextureManipulator::subtractColorValueInCircle(ZKUVector2 const& uv, float radius,
                                                      ZKUColor const& colour,
                                                      ZKUColor const& floorColour) const
{
    unsigned int ux = 0, uy = 0, urx = 0, ury = 0;
    calcPixelPos(uv, ux, uy);
    // The radius is converted like a coordinate, folding included: 0.1 on a side of 256 gives 25
    // texels, and 1.25 acts as 0.25.
    calcPixelPos(ZKUVector2(radius, radius), urx, ury);
    if (mpTexels == nullptr || urx == 0 || ury == 0)
    {
        return 0;
    }
    int const cx = static_cast<int>(ux), cy = static_cast<int>(uy);
    int const rx = static_cast<int>(urx), ry = static_cast<int>(ury);
    ZKUColor const rim = colour * 0.15f;
    ZKUColor const stepX = (colour - rim) * (1.0f / static_cast<float>(rx));
    ZKUColor const stepY = (colour - rim) * (1.0f / static_cast<float>(ry));
    int sum = paintSpan(Span{cy, cx, ry, colour, stepX}, floorColour);
    // A midpoint circle walk: x counts rows outward from the centre while y shrinks from the
    // radius. With both radii 4, d starts at -5; the rows at distance 1 to 4 get half widths 4, 3,
    // 3, 3 from the bottom of the loop, and the rows at distance 5 get half width 1 from the
    // branch where y shrinks.
    int x = 0, y = ry, d = 3 - 2 * rx;
    ZKUColor rowColour = colour, edgeColour = rim;
    float invY = 1.0f / static_cast<float>(ry);
    while (y >= x)
    {
        if (d < 0)
        {
            d += 4 * x + 6;
        }
        else if (x != y)
        {
            // An outer row is painted just before y shrinks, when x has reached its full width for
            // that row. At x == y this branch is skipped, because the row y + 1 is painted at the
            // bottom of the same pass and would otherwise be painted twice.
            d += 4 * (x - y) + 10;
            // At x = 0 the row would have no width, and the step would divide by zero.
            if (x > 0)
            {
                ZKUColor const step = (edgeColour - rim) * (1.0f / static_cast<float>(x));
                sum += paintSpans(Span{cy + y + 1, cx, x, edgeColour, step}, cy - y - 1, floorColour);
            }
            --y;
            // y can reach 0, as with a radius of 1; the span then has no half width and paints
            // nothing, so 0 serves as the factor.
            invY = y > 0 ? 1.0f / static_cast<float>(y) : 0.0f;
            // Outer rows are visited towards the centre, so their colour rises from the rim value
            // while rowColour falls from the full one.
            edgeColour = edgeColour + stepY;
        }
        rowColour = rowColour - stepY;
        ++x;
        sum += paintSpans(Span{cy + x, cx, y, rowColour, (rowColour - rim) * invY}, cy - x, floorColour);
    }
    return sum;
}
