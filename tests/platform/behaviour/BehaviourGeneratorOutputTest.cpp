/*
 * Checks how two generator outputs are blended and copied when track weights decide which side
 * counts. The steps build on each other: the second blend and the copy both start from what the
 * first blend left in out.
 */
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"

#include <gtest/gtest.h>

TEST(BehaviourGeneratorOutputTest, BlendsOnlyTheTracksBothOutputsGive)
{
    hkbGeneratorOutput out(2);
    hkbGeneratorOutput other(2);
    out.accessPoseLocal()[1].m_translation.x = 2.0f;
    out.setTrackWeight(hkbGeneratorOutput::TRACK_POSE, 1.0f);
    other.accessPoseLocal()[1].m_translation.x = 6.0f;
    other.getWorldFromModel().m_translation.z = 4.0f;
    other.setTrackWeight(hkbGeneratorOutput::TRACK_POSE, 1.0f);
    other.setTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL, 1.0f);

    // Bone 1 moves a quarter of the way from 2 to 6: 2 + (6 - 2) * 0.25 = 3.
    hkbGeneratorOutputUtils::blendOutputs(out, other, 0.25f);
    EXPECT_FLOAT_EQ(out.getPoseLocal()[1].m_translation.x, 3.0f);
    // out gave no world-from-model, so it takes other's whole.
    EXPECT_FLOAT_EQ(out.getWorldFromModel().m_translation.z, 4.0f);
    EXPECT_FLOAT_EQ(out.getTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL), 1.0f);

    // A track other leaves out keeps out's.
    other.clearTrackWeights();
    // With its pose weight cleared, this 100 must not reach out.
    other.accessPoseLocal()[1].m_translation.x = 100.0f;
    hkbGeneratorOutputUtils::blendOutputs(out, other, 0.5f);
    EXPECT_FLOAT_EQ(out.getPoseLocal()[1].m_translation.x, 3.0f);

    hkbGeneratorOutput copy(1);
    hkbGeneratorOutputUtils::copyGeneratorOutput(out, copy);
    EXPECT_FLOAT_EQ(copy.getWorldFromModel().m_translation.z, 4.0f);
    EXPECT_FLOAT_EQ(copy.getTrackWeight(hkbGeneratorOutput::TRACK_POSE), 1.0f);
    // Two bones need room for three transforms, one more than the pose alone.
    EXPECT_EQ(hkbGeneratorOutputUtils::computeStandardTrackBufferSizeBytes(2),
              3 * static_cast<int>(sizeof(hkQsTransform)));
}
