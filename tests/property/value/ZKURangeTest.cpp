/*
 * Checks a min/max range of floats and ints: clamping, the inclusive test, linear mapping from
 * another range, and widening. Tables of cases drive the first two tests, and the last one follows
 * a single range as values are included in it.
 */
#include "property/value/ZKURange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST(ZKURangeTest, ClampAndInsideRangeInclusive)
{
    ZKURange<float> const range(0.0f, 10.0f);
    struct Case
    {
        float v;
        float clamped;
        bool inside;
    } const cases[] = {{15, 10, false}, {-1, 0, false}, {10, 10, true}, {0, 0, true}, {4.5f, 4.5f, true}};
    for (Case const& c : cases)
    {
        EXPECT_EQ(range.clamp(c.v), c.clamped) << c.v;
        EXPECT_EQ(range.insideRangeInclusive(c.v), c.inside) << c.v;
    }
    // NaN compares false with both bounds, so it is never inside, yet clamp still has to return
    // something: the maximum.
    EXPECT_EQ(range.clamp(std::numeric_limits<float>::quiet_NaN()), 10.0f);
    EXPECT_FALSE(range.insideRangeInclusive(std::numeric_limits<float>::quiet_NaN()));

    ZKURange<int> const ints(-3, 3);
    EXPECT_EQ(ints.clamp(-7), -3);
    EXPECT_EQ(ints.clamp(2), 2);
}

TEST(ZKURangeTest, TransformMapsLinearlyWithoutClamping)
{
    ZKURange<float> const floats(0.0f, 10.0f);
    // The result is min + (v - fromMin) / (fromMax - fromMin) * (max - min): 150 from 0..100 gives
    // 1.5 * 10 = 15. An empty source (4, 4) or an inverted one (6, 4) gives 0, this range's
    // minimum.
    struct FloatCase
    {
        float v;
        float fromMin;
        float fromMax;
        float expected;
    } const floatCases[] = {
        {5, 0, 100, 0.5f}, {150, 0, 100, 15}, {-2, 0, 2, -10}, {3, 2, 4, 5}, {5, 4, 4, 0}, {5, 6, 4, 0},
    };
    for (FloatCase const& c : floatCases)
    {
        EXPECT_FLOAT_EQ(floats.transform(c.v, ZKURange<float>(c.fromMin, c.fromMax)), c.expected) << c.v;
    }

    ZKURange<int> const ints(0, 10);
    // Integers multiply before dividing: 7 * 10 / 3 is 23, where 7 / 3 * 10 would be 20. Division
    // truncates toward zero, so -1 gives -3.
    struct IntCase
    {
        int v;
        int fromMin;
        int fromMax;
        int expected;
    } const intCases[] = {{7, 0, 3, 23}, {1, 0, 3, 3}, {-1, 0, 3, -3}, {2, 2, 2, 0}};
    for (IntCase const& c : intCases)
    {
        EXPECT_EQ(ints.transform(c.v, ZKURange<int>(c.fromMin, c.fromMax)), c.expected) << c.v;
    }
}

TEST(ZKURangeTest, IncludeWidensAndBoundsAreKeptAsGiven)
{
    ZKURange<int> range(0, 10);
    range.include(-5);
    EXPECT_EQ(range.getMin(), -5);
    EXPECT_EQ(range.getMax(), 10);
    range.include(12);
    // 3 already lies within -5..12, so neither bound moves.
    range.include(3);
    EXPECT_EQ(range.getMin(), -5);
    EXPECT_EQ(range.getMax(), 12);

    // An inverted range is stored unchanged; reading it through the interface sees the same bounds.
    ZKURange<float> const inverted(5.0f, 1.0f);
    ZKUIRange<float> const& bounds = inverted;
    EXPECT_EQ(bounds.getMin(), 5.0f);
    EXPECT_EQ(bounds.getMax(), 1.0f);
    EXPECT_FALSE(bounds.insideRangeInclusive(3.0f));
}
} // namespace
