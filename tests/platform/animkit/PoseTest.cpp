#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
hkQsTransform qs(float tx, float ty, float tz, float yawDegrees = 0, float scale = 1)
{
    hkQsTransform t;
    t.m_translation = {tx, ty, tz, 0};
    float const half = yawDegrees * 3.14159265f / 360.0f;
    t.m_rotation.m_vec = {0, std::sin(half), 0, std::cos(half)};
    t.m_scale = {scale, scale, scale, 0};
    return t;
}

// Three bones in a chain: root at (0, 1, 0) turned 90 degrees about y, then one unit along x, then
// one more with scale 2.
class PoseTest : public ::testing::Test
{
protected:
    PoseTest()
    {
        skeleton.m_bones = bonePointers;
        skeleton.m_numBones = 3;
        skeleton.m_parentIndices = parents;
        skeleton.m_numParentIndices = 3;
        skeleton.m_referencePose = reference;
        skeleton.m_numReferencePose = 3;
    }

    hkaBone bones[3];
    hkaBone* bonePointers[3] = {&bones[0], &bones[1], &bones[2]};
    hkInt16 parents[3] = {-1, 0, 1};
    hkQsTransform reference[3] = {qs(0, 1, 0, 90), qs(1, 0, 0), qs(1, 0, 0, 0, 2)};
    hkaSkeleton skeleton;
};

void expectPoint(hkQsTransform const& t, float x, float y, float z)
{
    EXPECT_NEAR(t.m_translation.x, x, 1e-5f);
    EXPECT_NEAR(t.m_translation.y, y, 1e-5f);
    EXPECT_NEAR(t.m_translation.z, z, 1e-5f);
}
} // namespace

TEST_F(PoseTest, ModelSpaceIsTheProductAlongTheParents)
{
    hkaPose pose(&skeleton);
    pose.setToReferencePose();
    pose.syncLocalSpace();
    pose.syncModelSpace();
    std::vector<hkQsTransform> const& model = pose.getSyncedPoseModelSpace();
    ASSERT_EQ(model.size(), 3u);
    expectPoint(model[0], 0, 1, 0);
    expectPoint(model[1], 0, 1, -1); // x turned 90 degrees about y points to -z
    expectPoint(model[2], 0, 1, -2);
    EXPECT_NEAR(model[2].m_scale.x, 2.0f, 1e-6f);

    hkReal m[16];
    model[2].get4x4ColumnMajor(m);
    EXPECT_NEAR(m[2], -2.0f, 1e-5f); // the x column, turned and scaled
    EXPECT_NEAR(m[13], 1.0f, 1e-5f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST_F(PoseTest, OneBoneIsComputedOnDemandAndFollowsItsParents)
{
    hkaPose pose(&skeleton);
    pose.setToReferencePose();
    expectPoint(pose.getBoneModelSpace(2), 0, 1, -2);
    pose.setBoneLocalSpace(0, qs(5, 0, 0));
    expectPoint(pose.getBoneModelSpace(2), 7, 0, 0);
    expectPoint(pose.getSyncedPoseModelSpace()[1], 6, 0, 0);
    pose.setToReferencePose();
    expectPoint(pose.getBoneModelSpace(1), 0, 1, -1);
}

TEST_F(PoseTest, MissingReferenceBonesStayAtIdentity)
{
    skeleton.m_numReferencePose = 1;
    hkaPose pose(&skeleton);
    pose.setToReferencePose();
    expectPoint(pose.getBoneModelSpace(2), 0, 1, 0);
}

TEST(MatrixTest, ApproximateCompareAllowsAThousandthPerElement)
{
    struct Case
    {
        int element;
        float delta;
        bool equal;
    } const cases[] = {{0, 0.0f, true},      {0, 0.0009f, true},   {5, -0.0009f, true},
                       {12, 0.0011f, false}, {15, -0.002f, false}, {3, 0.5f, false}};
    for (Case const& c : cases)
    {
        hkReal values[16];
        hkMatrix4::getIdentity().get4x4ColumnMajor(values);
        values[c.element] += c.delta;
        hkMatrix4 m;
        m.set4x4ColumnMajor(values);
        EXPECT_EQ(m.isApproximatelyEqual(hkMatrix4::getIdentity()), c.equal) << c.element << " " << c.delta;
    }
}

TEST(MatrixTest, ProductsApplyTheRightOperandFirst)
{
    hkMatrix4 move, turn, both;
    qs(1, 2, 3).getMatrix(move);
    qs(0, 0, 0, 90).getMatrix(turn);
    both.setMul(move, turn);
    hkReal m[16];
    both.get4x4ColumnMajor(m);
    EXPECT_NEAR(m[12], 1.0f, 1e-6f);
    EXPECT_NEAR(m[14], 3.0f, 1e-6f);
    EXPECT_NEAR(m[2], -1.0f, 1e-6f);
    hkMatrix4 same;
    same.setMul(both, hkMatrix4::getIdentity());
    EXPECT_TRUE(same.isApproximatelyEqual(both, 0.0f));
}
