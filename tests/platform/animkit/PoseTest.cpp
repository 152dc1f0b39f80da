/*
 * Checks the transform arithmetic under a skeletal pose, and the conversions built on it, against
 * results small enough to work out by hand. A bone's model transform is the product along its
 * parents; a pose holds local and model transforms with dirty flags and brings up to date what is
 * asked for. In these products scales multiply, but a parent's scale does not stretch its child's
 * offset. The fixtures build skeletons over arrays they own, so a test can alter the reference
 * before a pose reads it. The last tests carry poses between two skeletons with different bone
 * counts.
 */
#include "animkit/hkMatrix4.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Builds a transform from an offset, a turn about y in degrees and a uniform scale. The quaternion
// is written out with w last, so these inputs do not depend on setAxisAngle.
hkQsTransform qs(float tx, float ty, float tz, float yawDegrees = 0, float scale = 1)
{
    hkQsTransform t;
    t.m_translation = {tx, ty, tz, 0};
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees gives 0.785 rad, and y
    // and w both become 0.7071.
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
    // Each parent comes before its children and -1 marks the root, so one pass in index order
    // meets every parent first.
    hkInt16 parents[3] = {-1, 0, 1};
    hkQsTransform reference[3] = {qs(0, 1, 0, 90), qs(1, 0, 0), qs(1, 0, 0, 0, 2)};
    hkaSkeleton skeleton;
};

// Compares the position alone; tests that care about rotation or scale check those themselves.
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

    // Column-major order puts the x axis in elements 0 to 2 and the translation in 12 to 14. The x
    // axis (1, 0, 0) turned to (0, 0, -1) and scaled by 2 gives -2 in element 2.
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
    // The new root is unturned, so the offsets add up along x: 5 + 1 + 1 = 7 for the leaf and 6
    // for the middle bone. A model transform kept from the previous query would still show (0, 1,
    // -2).
    pose.setBoneLocalSpace(0, qs(5, 0, 0));
    expectPoint(pose.getBoneModelSpace(2), 7, 0, 0);
    expectPoint(pose.getSyncedPoseModelSpace()[1], 6, 0, 0);
    // Resetting must also discard the model transforms computed for the changed root.
    pose.setToReferencePose();
    expectPoint(pose.getBoneModelSpace(1), 0, 1, -1);
}

TEST_F(PoseTest, MissingReferenceBonesStayAtIdentity)
{
    // The array still holds three transforms, but the count decides how many are used. Bones 1 and
    // 2 get identity local transforms and therefore sit on the root at (0, 1, 0).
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
        // The default tolerance is met from both sides, 0.0009 passing and 0.0011 failing.
        // Elements 3 and 15 belong to the bottom row, which is compared as well.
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
    // The turn acts first and the move second, so the translation stays (1, 2, 3). With the
    // operands swapped it would be turned as well, to (3, 2, -1).
    both.setMul(move, turn);
    hkReal m[16];
    both.get4x4ColumnMajor(m);
    EXPECT_NEAR(m[12], 1.0f, 1e-6f);
    EXPECT_NEAR(m[14], 3.0f, 1e-6f);
    EXPECT_NEAR(m[2], -1.0f, 1e-6f);
    hkMatrix4 same;
    // Multiplying by the identity must be exact, hence the zero tolerance below.
    same.setMul(both, hkMatrix4::getIdentity());
    EXPECT_TRUE(same.isApproximatelyEqual(both, 0.0f));
}

TEST_F(PoseTest, LocalToModelConversionMatchesHandProducts)
{
    hkQsTransform model[3];
    hkaSkeletonUtils::transformLocalPoseToModelPose(3, parents, reference, model);
    hkQsTransform expected = reference[0];
    for (int bone = 0; bone < 3; ++bone)
    {
        // The skeleton is a single chain, so the previous product is always the parent's. The
        // destination is also the left operand here, so setMul has to cope with that overlap.
        if (bone > 0)
            expected.setMul(expected, reference[bone]);
        EXPECT_TRUE(model[bone].isApproximatelyEqual(expected, 1e-5f)) << bone;
    }
    expectPoint(model[2], 0, 1, -2);
    hkQsTransform back[3];
    hkaSkeletonUtils::transformModelPoseToLocalPose(3, parents, model, back);
    for (int bone = 0; bone < 3; ++bone)
        EXPECT_TRUE(back[bone].isApproximatelyEqual(reference[bone], 1e-5f)) << bone;
    hkQsTransform world[3];
    // The world transform goes on the left of every bone. This one has no turn, so it only adds 10
    // to x.
    hkaSkeletonUtils::transformModelPoseToWorldPose(3, qs(10, 0, 0), model, world);
    expectPoint(world[2], 10, 1, -2);
}

TEST_F(PoseTest, ChangingOneBoneDirtiesOnlyItAndTheBonesBelow)
{
    hkaPose pose(&skeleton);
    pose.setToReferencePose();
    pose.syncModelSpace();
    // The pose was fully synced just before, so the flags checked next come from this one change:
    // the root above stays clean, the bone and its child do not.
    pose.setBoneLocalSpace(1, qs(2, 0, 0));
    EXPECT_FALSE(pose.isBoneModelSpaceDirty(0));
    EXPECT_TRUE(pose.isBoneModelSpaceDirty(1));
    EXPECT_TRUE(pose.isBoneModelSpaceDirty(2));
    // Asking for bone 1 computes it and what it depends on, but not its child, which stays dirty
    // until it is queried itself. The root's turn sends the offset of 2 along -z.
    expectPoint(pose.getBoneModelSpace(1), 0, 1, -2);
    EXPECT_TRUE(pose.isBoneModelSpaceDirty(2));
    expectPoint(pose.getBoneModelSpace(2), 0, 1, -3);

    // A model-space pose set whole gives back its local pose, and one bone set in model space
    // carries its children along.
    std::vector<hkQsTransform> model = pose.getSyncedPoseModelSpace();
    hkaPose other(&skeleton);
    // Setting the model pose makes the local side the stale one, the reverse of setBoneLocalSpace.
    // The local offsets are then worked out from each bone and its parent.
    other.setPoseModelSpace(model.data());
    EXPECT_TRUE(other.isBoneLocalSpaceDirty(2));
    EXPECT_TRUE(other.getSyncedPoseLocalSpace()[1].isApproximatelyEqual(qs(2, 0, 0), 1e-5f));
    // Bone 2 keeps its local offset (1, 0, 0) and follows to (6, 5, 5), while the root above is
    // left where it was.
    other.setBoneModelSpace(1, qs(5, 5, 5));
    expectPoint(other.getBoneModelSpace(2), 6, 5, 5);
    EXPECT_TRUE(other.getBoneModelSpace(0).isApproximatelyEqual(model[0], 1e-6f));
}

TEST_F(PoseTest, BonesAreFoundByExactNameAndChainsRunDownFromTheirStart)
{
    bones[0].m_name = "Root";
    bones[1].m_name = "Spine";
    bones[2].m_name = "Head";
    EXPECT_EQ(hkaSkeletonUtils::findBoneWithName(skeleton, "Head"), 2);
    EXPECT_EQ(hkaSkeletonUtils::findBoneWithName(skeleton, "head"), -1);
    EXPECT_EQ(hkaSkeletonUtils::findBoneWithName(skeleton, nullptr), -1);
    std::vector<hkInt16> chain;
    ASSERT_TRUE(hkaSkeletonUtils::getBoneChain(skeleton, 0, 2, chain));
    EXPECT_EQ(chain, (std::vector<hkInt16>{0, 1, 2}));
    // The chain must run from an ancestor down to a descendant, so the reverse order is refused.
    // The output still held three bones from the call before, and a failure has to empty it.
    EXPECT_FALSE(hkaSkeletonUtils::getBoneChain(skeleton, 2, 0, chain));
    EXPECT_TRUE(chain.empty());
    EXPECT_FALSE(hkaSkeletonUtils::getBoneChain(skeleton, 0, 7, chain));
}

TEST(QsTransformTest, InversesAndMatricesUndoEachOther)
{
    hkQsTransform a = qs(1, 2, 3, 40, 2);
    hkQsTransform b = qs(-1, 0.5f, 4, -70, 1);
    hkQsTransform ab, back;
    ab.setMul(a, b);
    // Each call cancels one operand of a * b: the inverse on the left leaves b, the one on the
    // right leaves a. The scale of 2 in a must cancel too.
    back.setMulInverseMul(a, ab);
    EXPECT_TRUE(back.isApproximatelyEqual(b, 1e-5f));
    back.setMulMulInverse(ab, b);
    EXPECT_TRUE(back.isApproximatelyEqual(a, 1e-5f));
    hkVector4 local;
    a.setTransformedInversePos(local, a.transformPosition({0.5f, -2, 1, 0}));
    EXPECT_NEAR(local.x, 0.5f, 1e-5f);
    EXPECT_NEAR(local.y, -2.0f, 1e-5f);
    EXPECT_NEAR(local.z, 1.0f, 1e-5f);
    // At 180 degrees the quaternion's w is 0, and at -135 the matrix trace is negative, so a
    // conversion that divides by w alone would fail. The scale of 3 also has to be separated from
    // the rotation.
    for (float yaw : {0.0f, 90.0f, 180.0f, -135.0f})
    {
        hkReal m[16];
        qs(1, 2, 3, yaw, 3).get4x4ColumnMajor(m);
        hkQsTransform fromMatrix;
        fromMatrix.set4x4ColumnMajor(m);
        EXPECT_TRUE(fromMatrix.isApproximatelyEqual(qs(1, 2, 3, yaw, 3), 1e-5f)) << yaw;
    }
    hkQsTransform sum;
    // A default transform is the identity, which would add itself to the sum, so accumulation has
    // to start from zero. The weights 0.5 and 1.5 total 2, the value blendNormalize is given to
    // bring the sum back to a.
    sum.setZero();
    sum.blendAddMul(a, 0.5f);
    sum.blendAddMul(a, 1.5f);
    sum.blendNormalize(2.0f);
    EXPECT_TRUE(sum.isApproximatelyEqual(a, 1e-5f));
}

TEST(QsTransformTest, AParentsScaleGrowsWhatItCarriesButNotItsChildrensOffsets)
{
    hkQsTransform stretched = qs(0, 0, 0);
    stretched.m_scale = {1, 3, 0.5f, 0};
    struct Case
    {
        char const* name;
        hkQsTransform parent, child;
        hkVector4 translation;
        // Offsets are turned by the parent but not scaled. In the second case (1, 0, 0) turns to
        // (0, 0, -1) and lands at (10, 0, -1), not at z = -2, while the scales multiply to 2 * 3 =
        // 6.
        float scale[3];
    } const cases[] = {
        {"scaled parent", qs(0, 0, 0, 0, 1.15f), qs(1, 2, 3), {1, 2, 3, 0}, {1.15f, 1.15f, 1.15f}},
        {"turned and scaled parent", qs(10, 0, 0, 90, 2), qs(1, 0, 0, 0, 3), {10, 0, -1, 0}, {6, 6, 6}},
        {"unevenly scaled parent", stretched, qs(1, 1, 1, 0, 2), {1, 1, 1, 0}, {2, 6, 1}},
    };
    for (Case const& c : cases)
    {
        hkQsTransform product;
        product.setMul(c.parent, c.child);
        EXPECT_NEAR(product.m_translation.x, c.translation.x, 1e-5f) << c.name;
        EXPECT_NEAR(product.m_translation.y, c.translation.y, 1e-5f) << c.name;
        EXPECT_NEAR(product.m_translation.z, c.translation.z, 1e-5f) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((&product.m_scale.x)[k], c.scale[k], 1e-5f) << c.name << " axis " << k;
        hkQuaternion rotation;
        rotation.setMul(c.parent.m_rotation, c.child.m_rotation);
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // matters.
        EXPECT_NEAR(std::fabs(product.m_rotation.dot(rotation)), 1.0f, 1e-6f) << c.name;

        // Points carried by the product are still scaled by both, then placed.
        hkVector4 const point{0.5f, -1, 2, 0};
        // The combined scale applies in the point's own axes before either rotation. In the second
        // case (0.5, -1, 2) becomes (3, -6, 12), turns to (12, -6, -3) and is placed at (22, -6,
        // -4).
        hkVector4 const inChild =
            c.child.m_rotation.rotate({point.x * c.scale[0], point.y * c.scale[1], point.z * c.scale[2], 0});
        hkVector4 const expected = c.parent.m_rotation.rotate(inChild);
        hkVector4 const carried = product.transformPosition(point);
        EXPECT_NEAR(carried.x, expected.x + c.translation.x, 1e-4f) << c.name;
        EXPECT_NEAR(carried.y, expected.y + c.translation.y, 1e-4f) << c.name;
        EXPECT_NEAR(carried.z, expected.z + c.translation.z, 1e-4f) << c.name;

        // The inverse undoes the product on either side, scale included.
        hkQsTransform inverse, identity, back;
        // Both orders are checked because an inverse that handled scale or offset wrongly could
        // still cancel on one side.
        for (hkQsTransform const& t : {c.parent, c.child, product})
        {
            inverse.setInverse(t);
            identity.setMul(inverse, t);
            EXPECT_TRUE(identity.isApproximatelyEqual(hkQsTransform(), 1e-5f)) << c.name;
            identity.setMul(t, inverse);
            EXPECT_TRUE(identity.isApproximatelyEqual(hkQsTransform(), 1e-5f)) << c.name;
        }
        back.setMulInverseMul(c.parent, product);
        EXPECT_TRUE(back.isApproximatelyEqual(c.child, 1e-5f)) << c.name;
        back.setMulMulInverse(product, c.child);
        EXPECT_TRUE(back.isApproximatelyEqual(c.parent, 1e-5f)) << c.name;
    }
}

TEST_F(PoseTest, ARootScaleWithOffsetsGrownByTheSameFactorGrowsTheSkeletonByThatFactorOnce)
{
    // What a whole-skeleton scale does: the root scale and every offset times the factor.
    reference[2] = qs(1, 0, 0);
    // This pose has to take the reference before the arrays are scaled below. Its model transforms
    // are computed later, yet must still show the old size.
    hkaPose unscaled(&skeleton);
    unscaled.setToReferencePose();
    float const factor = 1.15f;
    reference[0].m_scale = {factor, factor, factor, 0};
    // Every offset grows, the root's included, but only the root's scale was changed. Since scale
    // does not stretch child offsets, growing them here is what makes the skeleton larger.
    for (hkQsTransform& bone : reference)
        bone.m_translation = {bone.m_translation.x * factor, bone.m_translation.y * factor,
                              bone.m_translation.z * factor, 0};
    hkaPose scaled(&skeleton);
    scaled.setToReferencePose();
    for (int bone = 0; bone < 3; ++bone)
    {
        hkVector4 const& was = unscaled.getBoneModelSpace(bone).m_translation;
        hkVector4 const& now = scaled.getBoneModelSpace(bone).m_translation;
        EXPECT_NEAR(now.x, was.x * factor, 1e-5f) << bone;
        EXPECT_NEAR(now.y, was.y * factor, 1e-5f) << bone;
        EXPECT_NEAR(now.z, was.z * factor, 1e-5f) << bone;
        // The other bones have scale 1, so each inherits the factor exactly once.
        EXPECT_NEAR(scaled.getBoneModelSpace(bone).m_scale.x, factor, 1e-6f) << bone;
    }
    // The leaf is two units from the root unscaled: 2.3 scaled, not 2 * 1.15 * 1.15.
    expectPoint(scaled.getBoneModelSpace(2), 0, factor, -2 * factor);
    // And the local pose read back from model space is the scaled reference.
    std::vector<hkQsTransform> const local = scaled.getSyncedPoseLocalSpace();
    hkaPose again(&skeleton);
    again.setPoseModelSpace(scaled.getSyncedPoseModelSpace().data());
    for (int bone = 0; bone < 3; ++bone)
        EXPECT_TRUE(again.getSyncedPoseLocalSpace()[bone].isApproximatelyEqual(local[bone], 1e-5f)) << bone;
}

TEST(QuaternionTest, TwistAndShortestTurns)
{
    hkVector4 const up{0, 1, 0, 0};
    hkQuaternion twist, tilt, both;
    twist.setAxisAngle(up, 0.7f);
    tilt.setAxisAngle({1, 0, 0, 0}, 0.3f);
    // The tilt acts first and the twist about y second. The decomposition must hand back the twist
    // as an angle and leave the tilt as the rest.
    both.setMul(twist, tilt);
    hkQuaternion rest;
    hkReal angle = 0;
    both.decomposeRestAxis(up, rest, angle);
    EXPECT_NEAR(angle, 0.7f, 1e-5f);
    EXPECT_NEAR(std::fabs(rest.dot(tilt)), 1.0f, 1e-5f);

    hkQuaternion half;
    // From x to -z is a quarter turn, so a damping of 0.5 gives 45 degrees and both components
    // have the size 0.7071.
    half.setShortestRotationDamped(0.5f, {1, 0, 0, 0}, {0, 0, -1, 0});
    hkVector4 const turned = half.rotate({1, 0, 0, 0});
    EXPECT_NEAR(turned.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(turned.z, -0.70710678f, 1e-5f);
    // Opposite directions still give a half turn about some axis across them.
    hkQuaternion around;
    // The cross product of opposite vectors is zero and gives no axis, so one must be chosen
    // another way.
    around.setShortestRotationDamped(1.0f, {1, 0, 0, 0}, {-1, 0, 0, 0});
    EXPECT_NEAR(around.rotate({1, 0, 0, 0}).x, -1.0f, 1e-5f);
    hkQuaternion zero;
    zero.m_vec = {0, 0, 0, 0};
    // There is no length to divide by, so the result must be the identity with w = 1.
    zero.normalize();
    EXPECT_EQ(zero.m_vec.w, 1.0f);
}

// A straight chain of four bones, one unit apart along x, with an unmapped tail on its second bone;
// and a two-bone skeleton whose second bone sits where the chain ends, with an unmapped bone of its
// own.
class MapperTest : public ::testing::Test
{
protected:
    MapperTest()
    {
        for (int i = 0; i < 5; ++i)
            longReference[i] = i == 0 ? qs(0, 0, 0) : qs(1, 0, 0);
        // Replaces the offset the loop gave bone 4, which hangs off bone 1 and points along y,
        // away from the chain.
        longReference[4] = qs(0, 1, 0);
        shortReference[0] = qs(0, 0, 0);
        shortReference[1] = qs(3, 0, 0);
        shortReference[2] = qs(0, 0, 2);
        setUp(longSkeleton, longBones, longPointers, longParents, longReference, 5);
        setUp(shortSkeleton, shortBones, shortPointers, shortParents, shortReference, 3);
        longToShort.m_mapping = {&longSkeleton, &shortSkeleton, longToShortSimple, 2, nullptr, 0, nullptr, 0};
        // One mapper pairs single bones, while the other spreads one short bone pair over the
        // four-bone chain. Both mappings point at fixture members, which must outlive them.
        shortToLong.m_mapping = {&shortSkeleton, &longSkeleton, nullptr, 0, &shortToLongChain, 1, nullptr, 0};
    }

    // Called by the constructor with each skeleton's arrays; it is not GoogleTest's SetUp hook,
    // which is spelled differently.
    static void setUp(hkaSkeleton& skeleton, hkaBone* bones, hkaBone** pointers, hkInt16* parents,
                      hkQsTransform* reference, int n)
    {
        for (int i = 0; i < n; ++i)
            pointers[i] = &bones[i];
        skeleton.m_bones = pointers;
        skeleton.m_parentIndices = parents;
        skeleton.m_referencePose = reference;
        skeleton.m_numBones = skeleton.m_numParentIndices = skeleton.m_numReferencePose = n;
    }

    // Gives the reference pose in model space. The tests use it to fill the output before mapping,
    // and also as a source pose to edit.
    std::vector<hkQsTransform> referenceModel(hkaSkeleton const& skeleton)
    {
        std::vector<hkQsTransform> model(skeleton.m_numBones);
        hkaSkeletonUtils::transformLocalPoseToModelPose(skeleton.m_numBones, skeleton.m_parentIndices,
                                                        skeleton.m_referencePose, model.data());
        return model;
    }

    hkaBone longBones[5], shortBones[3];
    hkaBone* longPointers[5];
    hkaBone* shortPointers[3];
    hkInt16 longParents[5] = {-1, 0, 1, 2, 1};
    hkInt16 shortParents[3] = {-1, 0, 0};
    hkQsTransform longReference[5], shortReference[3];
    hkaSkeleton longSkeleton, shortSkeleton;
    // Long bones 0 and 3 rest at x = 0 and x = 3, exactly where short bones 0 and 1 rest, so the
    // offsets between them are identity.
    hkaSkeletonMapperData::SimpleMapping longToShortSimple[2] = {{0, 0, hkQsTransform()},
                                                                 {3, 1, hkQsTransform()}};
    hkaSkeletonMapperData::ChainMapping shortToLongChain{0, 1, 0, 3, hkQsTransform(), hkQsTransform()};
    hkaSkeletonMapper longToShort, shortToLong;
};

TEST_F(MapperTest, AChainOfFourMapsOntoTwoAndBack)
{
    // The long skeleton's root turned a quarter about y: the chain now runs along -z.
    std::vector<hkQsTransform> longLocal(longReference, longReference + 5);
    longLocal[0] = qs(0, 0, 0, 90);
    std::vector<hkQsTransform> longModel(5);
    hkaSkeletonUtils::transformLocalPoseToModelPose(5, longParents, longLocal.data(), longModel.data());

    std::vector<hkQsTransform> shortModel = referenceModel(shortSkeleton);
    // Long bone 3 stands at (0, 0, -3) and passes its place to short bone 1. The unmapped bone
    // takes its local offset (0, 0, 2) from shortReference, and the quarter turn carries that to
    // (2, 0, 0).
    longToShort.mapPose(longModel.data(), shortReference, shortModel.data(), hkaSkeletonMapper::CURRENT_POSE);
    expectPoint(shortModel[1], 0, 0, -3);
    expectPoint(shortModel[2], 2, 0, 0); // unmapped: its reference place under the turned root

    std::vector<hkQsTransform> mappedBack = referenceModel(longSkeleton);
    shortToLong.mapPose(shortModel.data(), longReference, mappedBack.data(),
                        hkaSkeletonMapper::REFERENCE_POSE);
    // All five bones must return, rotation included, although the short skeleton has no
    // counterpart for the inner chain bones or the tail.
    for (int bone = 0; bone < 5; ++bone)
        EXPECT_TRUE(mappedBack[bone].isApproximatelyEqual(longModel[bone], 1e-4f)) << bone;
}

TEST_F(MapperTest, AChainSwingsAboutItsStartTowardsItsEnd)
{
    // The short skeleton's end raised straight up: the long chain stands up, its tail with it.
    std::vector<hkQsTransform> shortModel = referenceModel(shortSkeleton);
    // The end is still 3 from the root, the full length of the chain, so the chain can reach it by
    // swinging a quarter about z without bending.
    shortModel[1] = qs(0, 3, 0);
    std::vector<hkQsTransform> longModel = referenceModel(longSkeleton);
    shortToLong.mapPose(shortModel.data(), longReference, longModel.data(), hkaSkeletonMapper::CURRENT_POSE);
    expectPoint(longModel[1], 0, 1, 0);
    expectPoint(longModel[3], 0, 3, 0);
    // The tail is outside the chain but hangs off bone 1, now at (0, 1, 0). The swing turns its
    // offset (0, 1, 0) to (-1, 0, 0).
    expectPoint(longModel[4], -1, 1, 0);
}
