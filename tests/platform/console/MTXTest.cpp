/*
 * Checks the matrix calls by applying their results to known points or by comparing them with
 * matrices known in advance. This pins down the conventions: points are columns, translation sits
 * in the fourth column, the view looks down -z, and clip depth runs from -w at the near plane to
 * zero at the far one. Input without a direction or an inverse is covered, and so are calls that
 * write over one of their inputs.
 */
#include "console/MTX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr f32 kPi = std::numbers::pi_v<f32>;

// Treats p as a column with a fourth component of 1, so the last column is added as a move. out
// must not be p, since each row reads all of p.
void apply(Mtx const m, f32 const (&p)[3], f32 (&out)[3])
{
    for (int row = 0; row < 3; ++row)
    {
        out[row] = m[row][0] * p[0] + m[row][1] * p[1] + m[row][2] * p[2] + m[row][3];
    }
}

void expectNear(Mtx const a, Mtx const b)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            EXPECT_NEAR(a[row][col], b[row][col], 1e-5f) << row << ", " << col;
        }
    }
}

TEST(MTXTest, RotationsTurnCounterClockwiseAboutTheirAxis)
{
    Mtx byAxis;
    Vec const z{0, 0, 3};
    // The axis has length 3, so the call has to normalise it. A quarter turn about z then takes x
    // onto y.
    PSMTXRotAxisRad(byAxis, &z, kPi / 2);
    f32 out[3];
    apply(byAxis, {1, 0, 0}, out);
    EXPECT_NEAR(out[0], 0, 1e-6f);
    EXPECT_NEAR(out[1], 1, 1e-6f);
    EXPECT_NEAR(out[2], 0, 1e-6f);

    // The same rotation as a quaternion, given at twice unit length.
    Mtx byQuaternion;
    // A quaternion holds half the angle, hence a quarter of pi for a quarter turn.
    Quaternion const q{0, 0, 2 * std::sin(kPi / 4), 2 * std::cos(kPi / 4)};
    PSMTXQuat(byQuaternion, &q);
    expectNear(byQuaternion, byAxis);

    Mtx identity;
    PSMTXIdentity(identity);
    // An axis or quaternion of zero length cannot be normalised, and the result must be the
    // identity.
    Vec const none{0, 0, 0};
    PSMTXRotAxisRad(byAxis, &none, 1.0f);
    expectNear(byAxis, identity);
    Quaternion const zero{0, 0, 0, 0};
    PSMTXQuat(byQuaternion, &zero);
    expectNear(byQuaternion, identity);
}

TEST(MTXTest, InverseUndoesAnAffineMatrixInPlace)
{
    Mtx m;
    PSMTXScale(m, 2, 3, 0.5f);
    m[0][1] = 1;
    m[0][3] = 5;
    m[2][3] = 2;
    Mtx inverse;
    ASSERT_EQ(PSMTXInverse(m, inverse), 1u);
    f32 moved[3];
    f32 back[3];
    // By hand, (1, 2, 3) goes to (9, 6, 3.5): x is 2 + 2 + 5, y is 6, and z is 1.5 + 2.
    apply(m, {1, 2, 3}, moved);
    apply(inverse, moved, back);
    EXPECT_NEAR(back[0], 1, 1e-5f);
    EXPECT_NEAR(back[1], 2, 1e-5f);
    EXPECT_NEAR(back[2], 3, 1e-5f);

    // With the same matrix as source and target, no entry may be overwritten while it is still
    // needed.
    ASSERT_EQ(PSMTXInverse(m, m), 1u);
    expectNear(m, inverse);

    Mtx flat;
    // Scaling y by zero leaves no inverse. The call must return 0 and not touch the target.
    PSMTXScale(flat, 1, 0, 1);
    Mtx untouched;
    PSMTXTrans(untouched, 7, 8, 9);
    Mtx const expected = {{1, 0, 0, 7}, {0, 1, 0, 8}, {0, 0, 1, 9}};
    EXPECT_EQ(PSMTXInverse(flat, untouched), 0u);
    expectNear(untouched, expected);
}
} // namespace

namespace
{
// Clip z over w of a point at eye-space depth z.
f32 clipDepth(Mtx44 const m, f32 z)
{
    f32 const clipZ = m[2][2] * z + m[2][3];
    f32 const clipW = m[3][2] * z + m[3][3];
    return clipZ / clipW;
}

TEST(MTXTest, ProjectionsMapNearToMinusWAndFarToZero)
{
    Mtx44 frustum;
    C_MTXFrustum(frustum, 1, -1, -1, 1, 2, 50);
    // Near and far are given as the distances 2 and 50, but what lies ahead has negative z.
    EXPECT_NEAR(clipDepth(frustum, -2), -1.0f, 1e-6f);
    EXPECT_NEAR(clipDepth(frustum, -50), 0.0f, 1e-6f);
    EXPECT_EQ(frustum[3][2], -1.0f);

    Mtx44 ortho;
    C_MTXOrtho(ortho, 0, 480, 0, 640, 0, -100);
    EXPECT_NEAR(clipDepth(ortho, 0), -1.0f, 1e-6f);
    // The far distance is -100, which puts the far plane at z = 100.
    EXPECT_NEAR(clipDepth(ortho, 100), 0.0f, 1e-6f);
    // Screen pixels map onto -1..1 with y up.
    EXPECT_NEAR(ortho[0][0] * 640 + ortho[0][3], 1.0f, 1e-6f);
    EXPECT_NEAR(ortho[1][1] * 480 + ortho[1][3], -1.0f, 1e-6f);
}

TEST(MTXTest, ConcatTransposeAndLookAt)
{
    Mtx a;
    Mtx b;
    PSMTXTrans(a, 1, 2, 3);
    PSMTXScale(b, 2, 2, 2);
    Mtx ab;
    PSMTXConcat(a, b, ab); // scale first, then translate
    f32 out[3];
    apply(ab, {1, 1, 1}, out);
    // Each coordinate is doubled and then moved: 2 + 1 is 3 and 2 + 3 is 5. With the order
    // reversed, they would be 4 and 8.
    EXPECT_EQ(out[0], 3.0f);
    EXPECT_EQ(out[2], 5.0f);
    PSMTXConcat(a, b, a); // in place
    expectNear(a, ab);

    Vec const axis{0, 0, 1};
    Mtx rotation;
    PSMTXRotAxisRad(rotation, &axis, 0.5f);
    Mtx transposed;
    Mtx product;
    PSMTXTranspose(rotation, transposed);
    // The inverse of a pure rotation is its transpose, so the product must be the identity.
    PSMTXConcat(rotation, transposed, product);
    Mtx identity;
    PSMTXIdentity(identity);
    expectNear(product, identity);

    Mtx view;
    Vec const eye{0, 0, 10};
    Vec const up{0, 1, 0};
    Vec const target{0, 0, 0};
    C_MTXLookAt(view, &eye, &up, &target);
    apply(view, {0, 0, 0}, out);
    EXPECT_NEAR(out[2], -10.0f, 1e-5f); // the target lies ahead, down the view's -z
}
} // namespace
