#include "console/MTX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr f32 kPi = std::numbers::pi_v<f32>;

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
    PSMTXRotAxisRad(byAxis, &z, kPi / 2);
    f32 out[3];
    apply(byAxis, {1, 0, 0}, out);
    EXPECT_NEAR(out[0], 0, 1e-6f);
    EXPECT_NEAR(out[1], 1, 1e-6f);
    EXPECT_NEAR(out[2], 0, 1e-6f);

    // The same rotation as a quaternion, given at twice unit length.
    Mtx byQuaternion;
    Quaternion const q{0, 0, 2 * std::sin(kPi / 4), 2 * std::cos(kPi / 4)};
    PSMTXQuat(byQuaternion, &q);
    expectNear(byQuaternion, byAxis);

    Mtx identity;
    PSMTXIdentity(identity);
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
    apply(m, {1, 2, 3}, moved);
    apply(inverse, moved, back);
    EXPECT_NEAR(back[0], 1, 1e-5f);
    EXPECT_NEAR(back[1], 2, 1e-5f);
    EXPECT_NEAR(back[2], 3, 1e-5f);

    ASSERT_EQ(PSMTXInverse(m, m), 1u);
    expectNear(m, inverse);

    Mtx flat;
    PSMTXScale(flat, 1, 0, 1);
    Mtx untouched;
    PSMTXTrans(untouched, 7, 8, 9);
    Mtx const expected = {{1, 0, 0, 7}, {0, 1, 0, 8}, {0, 0, 1, 9}};
    EXPECT_EQ(PSMTXInverse(flat, untouched), 0u);
    expectNear(untouched, expected);
}
} // namespace
