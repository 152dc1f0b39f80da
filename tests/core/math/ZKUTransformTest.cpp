/*
 * Checks 4x4 transforms: how they are built, combined, inverted and applied to points and
 * directions. Elements are stored row by row, points are treated as columns, and the translation
 * sits in the fourth column. A product applies its left operand first, the reverse of the usual
 * matrix notation for column vectors. Most tests compare a transform with a known image of a point
 * or with the same transform built another way, and a tolerance of 0 marks results that must match
 * exactly.
 */
#include "MathTestUtil.h"

#include "core/math/MALMatrix.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

ZKUTransform makeTransform(float const (&position)[3], float const (&angles)[3], float const (&scale)[3])
{
    ZKUTransform t;
    t.set(position, angles, scale);
    return t;
}

ZKUTransform yawPitchRoll(float yaw, float pitch, float roll)
{
    float m[16];
    MALMatrixYawPitchRoll(m, yaw, pitch, roll);
    // The generated array has the same row-by-row order as the constructor's arguments, so it is
    // passed straight through.
    return ZKUTransform(ZKUMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11],
                                  m[12], m[13], m[14], m[15]));
}

TEST(ZKUTransformTest, SetScalesThenRotatesThenTranslates)
{
    ZKUTransform const t = makeTransform({1, 2, 3}, {0, kPi / 2, 0}, {2, 2, 2});
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (1, 2, 1). The direction
    // below skips the move.
    EXPECT_TRUE(VectorNear(t.transformPosition({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(VectorNear(t.transformDirection({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(VectorNear(t.getTranslation(), {1, 2, 3}));
    EXPECT_EQ(t.getRow(3), ZKUVector3());
    EXPECT_EQ(t(3, 3), 1.0f);
}

TEST(ZKUTransformTest, ProductAppliesTheLeftOperandFirst)
{
    ZKUTransform const a = makeTransform({5, 0, 0}, {0.3f, 0, 0}, {1, 2, 1});
    ZKUTransform const b = makeTransform({0, -1, 2}, {0, 1.1f, -0.4f}, {3, 3, 3});
    ZKUVector3 const p(0.5f, -2, 7);
    ZKUVector3 const expected = b.transformPosition(a.transformPosition(p));
    EXPECT_TRUE(VectorNear((a * b).transformPosition(p), expected, 1e-3f));
    // Scales, rotations and translations differ between a and b, so the order shows in the result.
    EXPECT_FALSE(VectorNear((b * a).transformPosition(p), expected, 1e-3f));

    ZKUTransform out;
    a.mult(b, out);
    EXPECT_TRUE(TransformNear(out, a * b, 0));
    ZKUTransform aliased = a;
    // The output may be the left operand itself, so the product must not read elements it has
    // already overwritten.
    aliased.mult(b, aliased);
    EXPECT_TRUE(TransformNear(aliased, a * b, 0));

    ZKUMatrix m(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    m *= ZKUMatrix(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    // The translation of 1 is doubled by the scale that follows; in the other order it would stay
    // 1.
    EXPECT_EQ(m(0, 3), 2.0f) << "the right operand of *= is applied after the matrix";
}

TEST(ZKUTransformTest, YawPitchRollTurnsRollFirstThenPitchThenYaw)
{
    float const yaw = 0.7f;
    float const pitch = -0.4f;
    float const roll = 1.9f;
    ZKUTransform const composed =
        yawPitchRoll(0, 0, roll) * yawPitchRoll(0, pitch, 0) * yawPitchRoll(yaw, 0, 0);
    EXPECT_TRUE(TransformNear(yawPitchRoll(yaw, pitch, roll), composed));

    struct Case
    {
        float yaw, pitch, roll;
        ZKUVector3 in;
        ZKUVector3 out;
    } const cases[] = {
        {kPi / 2, 0, 0, {0, 0, 1}, {1, 0, 0}},  {kPi / 2, 0, 0, {1, 0, 0}, {0, 0, -1}},
        {0, kPi / 2, 0, {0, 0, 1}, {0, -1, 0}}, {0, kPi / 2, 0, {0, 1, 0}, {0, 0, 1}},
        {0, 0, kPi / 2, {1, 0, 0}, {0, 1, 0}},  {kPi / 2, 0, kPi / 2, {1, 0, 0}, {0, 1, 0}},
    };
    for (Case const& c : cases)
    {
        EXPECT_TRUE(VectorNear(yawPitchRoll(c.yaw, c.pitch, c.roll).transformDirection(c.in), c.out));
    }
}

TEST(ZKUTransformTest, RotateAppliesTheNewRotationFirst)
{
    ZKUTransform t = makeTransform({1, 2, 3}, {0, 0, 0}, {1, 1, 1});
    t.rotate(kPi / 2, 0, 0);
    // The point turns to (1, 0, 0) and then moves to (2, 2, 3). Rotating after the translation
    // would swing the position around the origin as well.
    EXPECT_TRUE(VectorNear(t.transformPosition({0, 0, 1}), {2, 2, 3}));
    EXPECT_TRUE(
        TransformNear(t, yawPitchRoll(kPi / 2, 0, 0) * makeTransform({1, 2, 3}, {0, 0, 0}, {1, 1, 1})));
}

TEST(ZKUTransformTest, InvertUndoesTheAffinePart)
{
    ZKUTransform const t = makeTransform({4, -2, 9}, {0.2f, -1.3f, 0.6f}, {2, 0.5f, 3});
    ZKUTransform inverse = t;
    inverse.invert();
    EXPECT_TRUE(TransformNear(t * inverse, ZKUTransform::identity()));
    ZKUVector3 const p(1, 2, 3);
    EXPECT_TRUE(VectorNear(inverse.transformPosition(t.transformPosition(p)), p));

    // A scale of 0 in y flattens space and has no inverse, so invert() must leave the transform
    // exactly as it was.
    ZKUTransform singular = makeTransform({1, 1, 1}, {0, 0, 0}, {1, 0, 1});
    ZKUTransform const before = singular;
    singular.invert();
    EXPECT_TRUE(TransformNear(singular, before, 0));
}

TEST(ZKUTransformTest, AxisAngleAndQuaternionGiveTheSameRotation)
{
    float const angle = 0.9f;
    ZKUVector3 const axis(1, 2, -2);
    ZKUTransform aboutAxis = makeTransform({7, 7, 7}, {0, 0, 0}, {1, 1, 1});
    // Setting an axis and angle replaces the whole transform, including the translation of 7. The
    // axis has length 3, so it must be normalised first, or the rotation would also scale.
    aboutAxis.set(angle, axis);
    EXPECT_TRUE(VectorNear(aboutAxis.getTranslation(), {}, 0));
    EXPECT_TRUE(VectorNear(aboutAxis.transformDirection(axis), axis));

    // A rotation quaternion holds the unit axis times the sine of half the angle, with the cosine
    // of that half as w.
    ZKUVector3 const half = axis.normalized() * std::sin(angle / 2);
    ZKUTransform const fromQuaternion(ZKUQuaternion(half.x, half.y, half.z, std::cos(angle / 2)));
    EXPECT_TRUE(TransformNear(fromQuaternion, aboutAxis));

    ZKUTransform yaw;
    yaw.set(kPi / 2, ZKUVector3::kVectorAxisY);
    EXPECT_TRUE(TransformNear(yaw, yawPitchRoll(kPi / 2, 0, 0)));
    EXPECT_TRUE(TransformNear(ZKUTransform(ZKUQuaternion()), ZKUTransform::identity(), 0));
}

TEST(ZKUTransformTest, SetOrientationPutsTheAxesInRows)
{
    ZKUTransform t = makeTransform({1, 2, 3}, {0, 0, 0}, {1, 1, 1});
    // The direction is normalised into row 2, row 1 is up, and row 0 is up x forward = -Z. With
    // the axes in rows, the transform takes the given direction to +Z, not +Z to the direction.
    // The translation is kept.
    t.setOrientation({2, 0, 0});
    EXPECT_TRUE(VectorNear(t.getRow(0), {0, 0, -1}));
    EXPECT_TRUE(VectorNear(t.getRow(1), {0, 1, 0}));
    EXPECT_TRUE(VectorNear(t.getRow(2), {1, 0, 0}));
    EXPECT_TRUE(VectorNear(t.getTranslation(), {1, 2, 3}, 0));
    EXPECT_TRUE(VectorNear(t.transformDirection({1, 0, 0}), {0, 0, 1}));
}

TEST(ZKUTransformTest, BillboardPutsTheAxesInColumns)
{
    ZKUTransform t = makeTransform({1, 2, 3}, {0.5f, 0.5f, 0.5f}, {1, 1, 1});
    // The columns are the third argument, the second, and the first negated. With this input the
    // negation keeps the result a proper rotation and not a mirror image. The old rotation is
    // replaced, but the position stays.
    t.setRotationToBillboard({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    EXPECT_TRUE(VectorNear(t.transformDirection({1, 0, 0}), {-1, 0, 0}, 0));
    EXPECT_TRUE(VectorNear(t.transformDirection({0, 1, 0}), {0, 1, 0}, 0));
    EXPECT_TRUE(VectorNear(t.transformDirection({0, 0, 1}), {0, 0, -1}, 0));
    EXPECT_TRUE(VectorNear(t.getTranslation(), {1, 2, 3}, 0));
}

TEST(ZKUTransformTest, AccessorsAndConversions)
{
    ZKUTransform const t(ZKUMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    float all[16];
    t.get(all);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(all[i], static_cast<float>(i + 1));
    }
    ZKUVector3 forward;
    t.getAxisForward(forward);
    EXPECT_EQ(forward, ZKUVector3(3, 7, 11));
    EXPECT_EQ(t.getTranslation(), ZKUVector3(4, 8, 12));
    // The full fourth row takes part here: x is 1 - 3 + 4 = 2 and w is 13 - 15 + 16 = 14, without
    // a division by w.
    ZKUVector4 const w = t.transformPositionW({1, 0, -1});
    EXPECT_EQ(w, ZKUVector4(2, 6, 10, 14));

    ZKUTransform transposed = t;
    // The conversion transposes in place, so 13 and 4 trade corners while the diagonal stays.
    transposed.convert4x4ColumnMajor();
    EXPECT_EQ(transposed(0, 3), 13.0f);
    EXPECT_EQ(transposed(3, 0), 4.0f);
    EXPECT_EQ(transposed(2, 2), 11.0f);

    ZKUTransform edited;
    edited.setRow(1, {1, 2, 3});
    // The column is written after the row and wins where they cross, so element (1, 2) is 8 and no
    // longer 3.
    edited.setCol(2, {7, 8, 9});
    EXPECT_EQ(edited.getRow(1), ZKUVector3(1, 2, 8));
    EXPECT_EQ(edited.getRow(2), ZKUVector3(0, 0, 9));
}

TEST(ZKUTransformTest, ForwardYawAndRemoveScale)
{
    ZKUTransform t = makeTransform({0, 0, 0}, {0.3f, 1.2f, 0}, {2, 3, 4});
    ZKUVector3 forward;
    t.getAxisForward(forward);
    EXPECT_NEAR(t.getAxisForwardYaw(), forward.getYaw(), 1e-5f);
    // The result may lie outside the usual range: a yaw of 3 comes back as 3 - 2 pi, about -3.28.
    // It is the same direction, but callers comparing yaws have to allow for whole turns.
    EXPECT_NEAR(makeTransform({0, 0, 0}, {0, 3.0f, 0}, {1, 1, 1}).getAxisForwardYaw(), 3.0f - 2 * kPi, 1e-5f)
        << "not wrapped into [-pi, pi]";

    // Scaling comes before rotation, so the scale factors are the lengths of the first three
    // columns, and removing them must leave the rotation untouched.
    t.removeScale();
    EXPECT_TRUE(TransformNear(t, makeTransform({0, 0, 0}, {0.3f, 1.2f, 0}, {1, 1, 1})));
}
} // namespace
