/*
 * Checks colour conversion between RGB and HSV in both directions, with hue in degrees and the
 * other values from 0 to 1. Tables cover the ordinary colours, and separate tests cover hues that
 * could select a sector outside the six of the colour wheel. Outputs mostly start at -1 so that a
 * value the conversion did not write shows up.
 */
#include "core/math/ZKUColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct Hsv
{
    float h, s, v;
};

struct Rgb
{
    float r, g, b;
};

TEST(ZKUColorTest, RGBtoHSV)
{
    struct Case
    {
        Rgb rgb;
        // For (0.2, 0.4, 0.3) the maximum is 0.4 and the spread 0.2, so s = 0.2 / 0.4 = 0.5 and h
        // = 60 * (2 + (0.3 - 0.2) / 0.2) = 150. Greys and black have no spread and get hue 0 and
        // saturation 0.
        Hsv hsv;
    } const cases[] = {
        {{1, 0, 0}, {0, 1, 1}},   {{0, 1, 0}, {120, 1, 1}},
        {{0, 0, 1}, {240, 1, 1}}, {{1, 1, 0}, {60, 1, 1}},
        {{1, 0, 1}, {300, 1, 1}}, {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},   {{0.2f, 0.4f, 0.3f}, {150, 0.5f, 0.4f}},
    };
    for (Case const& c : cases)
    {
        Hsv out{-1, -1, -1};
        EXPECT_TRUE(ZKUColor::RGBtoHSV(c.rgb.r, c.rgb.g, c.rgb.b, &out.h, &out.s, &out.v));
        EXPECT_NEAR(out.h, c.hsv.h, 1e-4f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(out.s, c.hsv.s, 1e-6f);
        EXPECT_NEAR(out.v, c.hsv.v, 1e-6f);
    }

    // The brightest channel is 0 but the channels differ: no hue or saturation.
    Hsv out{-1, -1, -1};
    // On failure the hue and saturation outputs stay as the caller left them.
    EXPECT_FALSE(ZKUColor::RGBtoHSV(-1, 0, -0.5f, &out.h, &out.s, &out.v));
    EXPECT_EQ(out.h, -1.0f);
    EXPECT_EQ(out.s, -1.0f);
}

TEST(ZKUColorTest, HSVtoRGB)
{
    struct Case
    {
        Hsv hsv;
        Rgb rgb;
    } const cases[] = {
        {{0, 1, 1}, {1, 0, 0}},
        {{30, 1, 1}, {1, 0.5f, 0}},
        {{120, 1, 1}, {0, 1, 0}},
        {{180, 0.5f, 1}, {0.5f, 1, 1}},
        {{240, 1, 0.5f}, {0, 0, 0.5f}},
        {{300, 1, 1}, {1, 0, 1}},
        {{330, 1, 1}, {1, 0, 0.5f}},
        {{77, 0, 0.3f}, {0.3f, 0.3f, 0.3f}},
        // Hues a turn apart are the same colour.
        {{360, 1, 1}, {1, 0, 0}},
        {{-60, 1, 1}, {1, 0, 1}},
        {{750, 1, 1}, {1, 0.5f, 0}},
    };
    for (Case const& c : cases)
    {
        Rgb out{-1, -1, -1};
        ZKUColor::HSVtoRGB(&out.r, &out.g, &out.b, c.hsv.h, c.hsv.s, c.hsv.v);
        EXPECT_NEAR(out.r, c.rgb.r, 1e-5f) << "hue " << c.hsv.h;
        EXPECT_NEAR(out.g, c.rgb.g, 1e-5f) << "hue " << c.hsv.h;
        EXPECT_NEAR(out.b, c.rgb.b, 1e-5f) << "hue " << c.hsv.h;
    }
}

TEST(ZKUColorTest, NaNHueStaysInsideTheSectors)
{
    Rgb out{-1, -1, -1};
    // A NaN hue must end up in the first sector, where red is v = 1 and blue is v * (1 - s) = 0.
    // Green depends on the position within the sector and is left unchecked.
    ZKUColor::HSVtoRGB(&out.r, &out.g, &out.b, std::numeric_limits<float>::quiet_NaN(), 1, 1);
    EXPECT_EQ(out.r, 1.0f);
    EXPECT_EQ(out.b, 0.0f);
}

TEST(ZKUColorTest, HueJustBelowZeroComesBackAsRed)
{
    // A tiny negative hue wraps to 360 in float arithmetic.
    Hsv hsv{};
    // The raw hue is about -6e-8, and adding 360 rounds to exactly 360 because floats there are
    // about 3e-5 apart. The way back must therefore accept 360 as 0.
    ASSERT_TRUE(ZKUColor::RGBtoHSV(1, 0, 1e-9f, &hsv.h, &hsv.s, &hsv.v));
    Rgb rgb{};
    ZKUColor::HSVtoRGB(&rgb.r, &rgb.g, &rgb.b, hsv.h, hsv.s, hsv.v);
    EXPECT_NEAR(rgb.r, 1.0f, 1e-5f);
    EXPECT_NEAR(rgb.g, 0.0f, 1e-5f);
    EXPECT_NEAR(rgb.b, 0.0f, 1e-5f);
}
} // namespace
