/*
 * Checks two sides of a default animation control: how its local time advances, wraps and stops,
 * and how an ease curve shapes its weight. The fixture keeps the keys, track, clip and binding as
 * plain members linked by pointers, so it has to outlive the controls built on them. As x runs
 * from 0 to 1 in one second, a sampled x equals the local time.
 */
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"

#include <gtest/gtest.h>

namespace
{
// A one-second clip of one track moving its bone from x = 0 to x = 1, bound to bone 1 of two.
class AnimationControlTest : public ::testing::Test
{
protected:
    AnimationControlTest()
    {
        keys[1].m_translation = {1, 0, 0, 0};
        clip.m_duration = 1.0f;
        clip.m_transformTracks = &track;
        clip.m_numberOfTransformTracks = 1;
        binding.m_animation = &clip;
        binding.m_transformTrackToBoneIndices = &bone;
        binding.m_numTransformTrackToBoneIndices = 1;
    }

    hkReal times[2] = {0.0f, 1.0f};
    hkQsTransform keys[2];
    hkaAnimation::TransformTrack track{times, keys, 2};
    hkaAnimation clip;
    hkInt16 bone = 1;
    hkaAnimationBinding binding;
};
} // namespace

TEST_F(AnimationControlTest, LoopingWrapsAndLimitedCyclesStopAtTheEnd)
{
    auto* looping = new hkaDefaultAnimationControl(&binding, true, -1);
    looping->update(0.75f);
    // 0.75 + 0.5 = 1.25 passes the end once, which leaves 0.25 in the next cycle and an overflow
    // count of 1.
    looping->update(0.5f);
    EXPECT_NEAR(looping->getLocalTime(), 0.25f, 1e-5f);
    EXPECT_EQ(looping->getOverflowCount(), 1);
    looping->update(1e9f); // a huge step wraps at once
    EXPECT_GE(looping->getLocalTime(), 0.0f);
    EXPECT_LE(looping->getLocalTime(), 1.0f);
    looping->setPlaybackSpeed(-1.0f);
    looping->setLocalTime(0.25f);
    // At speed -1 the step runs backwards: 0.25 - 0.5 = -0.25 wraps to 0.75 and counts as an
    // underflow.
    looping->update(0.5f);
    EXPECT_NEAR(looping->getLocalTime(), 0.75f, 1e-5f);
    EXPECT_EQ(looping->getUnderflowCount(), 1);
    looping->removeReference();

    hkaDefaultAnimationControl once(&binding, true, 1);
    once.update(0.6f);
    EXPECT_FALSE(once.isFinished());
    // 1.2 s is past the end of the one cycle allowed, so time is held at exactly 1.
    once.update(0.6f);
    EXPECT_TRUE(once.isFinished());
    EXPECT_EQ(once.getLocalTime(), 1.0f);
    once.update(0.6f);
    EXPECT_EQ(once.getLocalTime(), 1.0f);
    hkQsTransform pose[2];
    pose[0].m_translation = {9, 9, 9, 0};
    once.samplePose(pose, 2);
    EXPECT_NEAR(pose[1].m_translation.x, 1.0f, 1e-6f);
    EXPECT_EQ(pose[0].m_translation.x, 9.0f); // not bound: untouched
    once.samplePose(pose, 1);                 // bone 1 outside a one-bone pose: skipped
}

TEST_F(AnimationControlTest, EasesFollowTheirCurves)
{
    hkaDefaultAnimationControl control(&binding, false);
    EXPECT_EQ(control.getWeight(), 0.0f);
    control.setEaseInCurve(0, 0, 1, 1);
    control.easeIn(2.0f);
    EXPECT_EQ(control.getEaseStatus(), hkaDefaultAnimationControl::EASING_IN);
    // Each step is a quarter of the 2 s ease. The curve 0, 0, 1, 1 gives 3t² - 2t³, so t = 0.25
    // yields 0.1875 - 0.03125 = 0.15625. The fifth step runs past the end and stays at 1.
    struct Step
    {
        float seconds;
        float weight;
    } const steps[] = {{0.5f, 0.15625f}, {0.5f, 0.5f}, {0.5f, 0.84375f}, {0.5f, 1.0f}, {0.5f, 1.0f}};
    for (Step const& step : steps)
    {
        control.update(step.seconds);
        EXPECT_NEAR(control.getWeight(), step.weight, 1e-5f);
    }
    EXPECT_EQ(control.getEaseStatus(), hkaDefaultAnimationControl::EASED_IN);

    // An ease-out of no duration: eased out at the next update.
    control.setMasterWeight(0.5f);
    control.easeOut(0.0f);
    EXPECT_EQ(control.getEaseStatus(), hkaDefaultAnimationControl::EASING_OUT);
    // Master weight 0.5 times an ease still at 1.
    EXPECT_NEAR(control.getWeight(), 0.5f, 1e-6f);
    control.update(0.01f);
    EXPECT_EQ(control.getEaseStatus(), hkaDefaultAnimationControl::EASED_OUT);
    EXPECT_EQ(control.getWeight(), 0.0f);
}
