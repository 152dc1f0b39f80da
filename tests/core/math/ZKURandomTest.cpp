/*
 * Checks random integers, floats and indices against the exact draws of the runtime generator
 * beneath them. That generator has one state shared by every caller, so the order of calls decides
 * each expected value. The fixture reseeds with 1 before each test, which makes the first draws
 * 16838 and 5758. Ranges that leave no choice must not consume a draw, or later results would
 * shift.
 */
#include "core/math/ZKURandom.h"
#include "core/math/ZKRuntimeRand.h"

#include <gtest/gtest.h>

namespace
{
// The runtime generator's draws after seeding with 1, computed by hand from its recurrence.
int drawAfterSeedOne(int count)
{
    unsigned int state = 1;
    int value = 0;
    for (int i = 0; i < count; ++i)
    {
        // Unsigned overflow wraps modulo 2^32, which the recurrence relies on; bits 16 to 30 then
        // form a draw from 0 to 32767.
        state = state * 1103515245u + 12345u;
        value = static_cast<int>((state >> 16) & 0x7fff);
    }
    return value;
}

class ZKURandomTest : public testing::Test
{
protected:
    ZKURandomTest() { ZKURandom::setRandomSeed(1); }

    ZKURandom mRandom;
};

TEST_F(ZKURandomTest, FollowsTheRuntimeGeneratorWhoseStateEveryCallerShares)
{
    EXPECT_EQ(mRandom.getRandomInteger(), 16838);
    EXPECT_EQ(ZKRuntimeRand::rand(), 5758) << "a direct draw continues the same sequence";
    EXPECT_EQ(ZKURandom().getRandomInteger(), drawAfterSeedOne(3));

    ZKURandom::setRandomSeed(1);
    EXPECT_EQ(mRandom.getRandomInteger(), 16838) << "reseeding repeats the run";
}

TEST_F(ZKURandomTest, RangesFollowTheDraw)
{
    // The upper end is excluded: 16838 % 10 = 8, so the result is 18.
    EXPECT_EQ(mRandom.getRandomInteger(10, 20), 10 + 16838 % 10);
    EXPECT_FLOAT_EQ(mRandom.getRandomFloat(), 5758.0f / 32767.0f);
    EXPECT_FLOAT_EQ(mRandom.getRandomFloat(-2.0f, 2.0f), -2.0f + 4.0f * drawAfterSeedOne(3) / 32767.0f);
    // The span of 4294967295 fits only an unsigned type, and since it exceeds any draw the
    // remainder is the draw itself.
    EXPECT_EQ(mRandom.getRandomInteger(-2147483647 - 1, 2147483647), -2147483647 - 1 + drawAfterSeedOne(4))
        << "a span wider than int";
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(mRandom.getRandomInteger(5, 6), 5);
    }
}

TEST_F(ZKURandomTest, AnEmptyRangeGivesItsStartWithoutDividingByZero)
{
    EXPECT_EQ(mRandom.getRandomInteger(7, 7), 7);
    EXPECT_EQ(mRandom.getRandomInteger(7, 3), 7);
    EXPECT_EQ(mRandom.getRandomInteger(), 16838) << "no number was drawn";
}

TEST_F(ZKURandomTest, TheTopDrawReachesTheUpperEndOfFloatRanges)
{
    // Find the seed state just before a draw of 32767, then draw it through each float form.
    unsigned int seed = 0;
    // Each seed is tried with a single draw, so seeding with the found value again makes the next
    // draw the maximum.
    while (true)
    {
        ZKRuntimeRand::srand(seed);
        if (ZKRuntimeRand::rand() == ZKRuntimeRand::kRandMax)
        {
            break;
        }
        ++seed;
    }
    ZKURandom::setRandomSeed(seed);
    // Floats divide by 32767 and not 32768, so the top draw gives exactly 1 and float ranges
    // include their upper end, unlike integer ranges.
    EXPECT_EQ(mRandom.getRandomFloat(), 1.0f);
    ZKURandom::setRandomSeed(seed);
    EXPECT_FLOAT_EQ(mRandom.getRandomFloat(3.0f, 5.0f), 5.0f);
}

TEST_F(ZKURandomTest, ChooseIndexDividesTheDrawIntoEqualBands)
{
    EXPECT_EQ(mRandom.chooseIndex(0), 0);
    EXPECT_EQ(mRandom.chooseIndex(1), 0);
    // The band width is 32768 / 3 rounded up to 10923, so the index is 1. Rounded down to 10922,
    // the top draw 32767 would give index 3, which is out of range.
    EXPECT_EQ(mRandom.chooseIndex(3), 16838 / 10923) << "the first draw is still unused";
    EXPECT_EQ(mRandom.chooseIndex(100000), 5758) << "more choices than draws: the draw itself";
    for (unsigned long n : {2ul, 3ul, 7ul, 32767ul, 32768ul})
    {
        for (int i = 0; i < 100; ++i)
        {
            int const index = mRandom.chooseIndex(n);
            ASSERT_GE(index, 0);
            ASSERT_LT(static_cast<unsigned long>(index), n);
        }
    }
}
} // namespace
