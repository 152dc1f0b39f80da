/*
 * Samples a two-key clip at times inside and outside its duration, blends two-bone poses, and
 * takes and returns blocks of a scratch allocator. The clip fixture owns the key arrays its tracks
 * are built from, so a test can change the clip and still compare the sample with the keys
 * themselves. Expected transforms come from the same yaw helper that makes the keys.
 */
#include "animkit/hkLifoAllocator.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaPoseBlend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
hkQsTransform clipTestYaw(float x, float yawDegrees)
{
    hkQsTransform t;
    t.m_translation = {x, 0, 0, 0};
    t.m_rotation.setAxisAngle({0, 1, 0, 0}, yawDegrees * 3.14159265f / 180.0f);
    return t;
}

// One transform track from (0, 0, 0) unturned at 0 s to (4, 0, 0) turned 90 degrees at 2 s, and
// one float track from 1 to 3 over the same time.
class ClipTest : public ::testing::Test
{
protected:
    ClipTest()
    {
        clip.m_duration = 2.0f;
        clip.m_transformTracks = &track;
        clip.m_numberOfTransformTracks = 1;
        clip.m_floatTracks = &floatTrack;
        clip.m_numberOfFloatTracks = 1;
    }

    hkReal times[2] = {0.0f, 2.0f};
    hkQsTransform keys[2] = {clipTestYaw(0, 0), clipTestYaw(4, 90)};
    hkReal values[2] = {1.0f, 3.0f};
    hkaAnimation::TransformTrack track{times, keys, 2};
    hkaAnimation::FloatTrack floatTrack{times, values, 2};
    hkaAnimation clip;
};
} // namespace

TEST_F(ClipTest, SamplesBlendKeysAcrossTheDuration)
{
    struct Case
    {
        float fraction;
        float x;
        // A quarter of 2 s is 0.5 s, which gives x = 1 and 22.5 degrees. The fractions -1 and 3
        // lie outside the clip and must hold the end keys.
        float yaw;
    } const cases[] = {{0.0f, 0, 0},  {0.25f, 1, 22.5f}, {0.5f, 2, 45},
                       {1.0f, 4, 90}, {-1.0f, 0, 0},     {3.0f, 4, 90}};
    for (Case const& c : cases)
    {
        hkQsTransform sampled;
        hkReal value = 0;
        clip.sampleTracks(c.fraction * clip.m_duration, &sampled, &value);
        EXPECT_TRUE(sampled.isApproximatelyEqual(clipTestYaw(c.x, c.yaw), 1e-4f)) << c.fraction;
        EXPECT_NEAR(value, 1.0f + 2.0f * std::fmin(std::fmax(c.fraction, 0.0f), 1.0f), 1e-5f) << c.fraction;
    }
}

TEST_F(ClipTest, AClipOfZeroDurationSamplesItsFirstKey)
{
    // The keys still run to 2 s, so plain interpolation at 1.5 s would give x = 3. A zero duration
    // must win over that, and a NaN time must end at the first key too.
    clip.m_duration = 0.0f;
    hkQsTransform sampled;
    clip.sampleTransformTrack(0, 1.5f, sampled);
    EXPECT_TRUE(sampled.isApproximatelyEqual(keys[0], 1e-6f));
    clip.sampleTransformTrack(0, std::nanf(""), sampled);
    EXPECT_TRUE(sampled.isApproximatelyEqual(keys[0], 1e-6f));
}

TEST(PoseBlendTest, NormalMaskedAndAdditiveBlends)
{
    hkQsTransform const a[2] = {clipTestYaw(0, 0), clipTestYaw(2, 0)};
    hkQsTransform const b[2] = {clipTestYaw(4, 90), clipTestYaw(6, 90)};
    hkQsTransform out[2];
    hkaPoseBlend::blend(2, a, b, 0.5f, out);
    EXPECT_TRUE(out[1].isApproximatelyEqual(clipTestYaw(4, 45), 1e-4f));

    hkReal const mask[1] = {1.0f};
    hkaPoseBlend::blendMasked(2, a, b, 0.5f, mask, 1, out);
    EXPECT_TRUE(out[0].isApproximatelyEqual(clipTestYaw(2, 45), 1e-4f));
    EXPECT_TRUE(out[1].isApproximatelyEqual(a[1], 1e-6f)); // past the mask: kept

    hkQsTransform const difference[2] = {clipTestYaw(1, 30), clipTestYaw(0, 0)};
    // Half the difference is added without being turned by the base's 90 degrees: 4 + 0.5 = 4.5
    // along x, and 90 + 15 = 105 degrees.
    hkaPoseBlend::addAdditive(2, b, difference, 0.5f, out);
    EXPECT_TRUE(out[0].isApproximatelyEqual(clipTestYaw(4.5f, 105), 1e-4f));
    EXPECT_TRUE(out[1].isApproximatelyEqual(b[1], 1e-5f));
}

TEST(LifoAllocatorTest, BlocksComeBackInReverseOrder)
{
    hkLifoAllocator scratch(1024);
    void* first = scratch.blockAlloc(100);
    void* second = scratch.blockAlloc(10);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % hkLifoAllocator::kAlignment, 0u);
    EXPECT_EQ(scratch.blockAlloc(2000), nullptr);
    scratch.blockFree(first, 100); // out of order: refused, nothing given back
    // The 100 and 10 bytes count as 128 together, as 112 + 16 would. Neither the oversized request
    // nor the refused free has moved the total.
    EXPECT_EQ(scratch.getUsedBytes(), 128u);
    scratch.blockFree(second, 10);
    scratch.blockFree(first, 100);
    EXPECT_EQ(scratch.getUsedBytes(), 0u);
    EXPECT_EQ(scratch.getPeakBytes(), 128u);
    EXPECT_EQ(&hkLifoAllocator::getInstance(), &hkLifoAllocator::getInstance());
}
