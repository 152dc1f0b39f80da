/*
 * Checks the path helper in its two forms: a cubic spline through a list of control points, and a
 * simple interpolation used when there are too few points, the ends are near or the path bends
 * back sharply. The curves are given as points or generated from start and end poses, and
 * m_splineInUse tells which form was chosen. Most expected values come from straight or very small
 * curves whose results can be worked out by hand. Distance walks and the simple interpolation are
 * then stepped to their ends, where the results must stay on the curve.
 */
#include "animation/nodes/ZKBSplineUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
void ZKBSplineUtilsTestExpectPoint(hkVector4 const& p, hkReal x, hkReal y, hkReal z, char const* what)
{
    EXPECT_NEAR(p.x, x, 1e-4f) << what;
    EXPECT_NEAR(p.y, y, 1e-4f) << what;
    EXPECT_NEAR(p.z, z, 1e-4f) << what;
}

hkQsTransform ZKBSplineUtilsTestOrigin()
{
    hkQsTransform t;
    t.setIdentity();
    return t;
}
} // namespace

TEST(ZKBSplineUtilsTest, KnotsAndEvaluationClampedToTheEnds)
{
    ZKBSplineUtils curve;
    curve.generateCurveUsingControlPts({{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 0}});
    // There are two knots more than control points, with the end values repeated three times: four
    // points give one span, six points give three.
    EXPECT_EQ(curve.getKnots(), (std::vector<hkReal>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(curve.m_splineInUse);
    hkVector4 point;
    hkVector4 tangent;
    curve.computePtOnPath(-0.5f, point, tangent);
    ZKBSplineUtilsTestExpectPoint(point, 0, 0, 0, "below 0");
    // At the start the tangent is three times the first leg, 3 * (0, 0, 1), so it is not
    // normalized.
    ZKBSplineUtilsTestExpectPoint(tangent, 0, 0, 3, "start tangent");
    curve.computePtOnPath(2.0f, point, tangent);
    ZKBSplineUtilsTestExpectPoint(point, 2, 0, 2, "above 1");
    curve.computePtOnPath(0.5f, point, tangent);
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 0.375 + 0.25 = 0.625 and z =
    // 0.375 + 0.75 + 0.25 = 1.375.
    ZKBSplineUtilsTestExpectPoint(point, 0.625f, 0, 1.375f, "middle of the cubic");

    curve.generateCurveUsingControlPts(
        {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 3, 0}, {0, 0, 4, 0}, {0, 0, 5, 0}});
    EXPECT_EQ(curve.getKnots(), (std::vector<hkReal>{0, 0, 0, 1, 2, 3, 3, 3}));
    // The parameter still runs from 0 to 1 although the knots now reach 3.
    curve.computePtOnPath(1.0f, point, tangent);
    ZKBSplineUtilsTestExpectPoint(point, 0, 0, 5, "end of six points");
}

TEST(ZKBSplineUtilsTest, TooFewControlPointsFallBackToSimpleInterpolation)
{
    ZKBSplineUtils curve;
    curve.generateCurveUsingControlPts({{1, 0, 0, 0}, {1, 0, 1, 0}, {1, 0, 2, 0}});
    EXPECT_FALSE(curve.m_splineInUse);
    hkVector4 point;
    hkVector4 tangent;
    // Without a spline the parameter has no effect here, and the first point comes back.
    curve.computePtOnPath(0.7f, point, tangent);
    ZKBSplineUtilsTestExpectPoint(point, 1, 0, 0, "first point");
    // With no points at all both evaluations must still return and leave a finite result.
    curve.generateCurveUsingControlPts({});
    curve.computePtOnPath(0.7f, point, tangent);
    hkReal travelled = -1.0f;
    curve.estimateT(0.2f, 0.05f, 1.0f, point, tangent, travelled);
    EXPECT_TRUE(std::isfinite(point.x));
}

TEST(ZKBSplineUtilsTest, PathsBetweenPoses)
{
    hkQsTransform const origin = ZKBSplineUtilsTestOrigin();
    hkVector4 const start{0, 0, 0, 0};
    hkVector4 const forward{0, 0, 1, 0};
    hkVector4 point;

    // Far and ahead, approached along its direction: straight handles of the radius.
    ZKBSplineUtils ahead;
    // The return value is the side chosen for a detour, 0 when none is needed.
    EXPECT_EQ(ahead.generateCurve(origin, start, forward, 0.0f, {0, 0, 10, 0}, forward, 0.0f, 1.0f), 0.0f);
    ASSERT_EQ(ahead.getNumControlPoints(), 4);
    hkReal const expected[] = {0, 1, 9, 10};
    for (int i = 0; i < 4; ++i)
    {
        ahead.getControlPoint(i, point);
        ZKBSplineUtilsTestExpectPoint(point, 0, 0, expected[i], "ahead");
    }
    EXPECT_TRUE(ahead.m_splineInUse);

    // Far and behind on +x: the entry loop is laid on +x, and the side is chosen +1.
    ZKBSplineUtils behind;
    EXPECT_EQ(behind.generateCurve(origin, start, forward, 0.0f, {3, 0, -10, 0}, forward, 0.0f, 1.0f), 1.0f);
    behind.getControlPoint(2, point);
    // The corner lies one radius ahead of the start and one radius to the side.
    ZKBSplineUtilsTestExpectPoint(point, 1, 0, 1, "loop corner on +x");
    EXPECT_EQ(behind.m_facingMode, ZKBSplineUtils::FACING_BEHIND);

    // A path that turns back sharply falls back to simple interpolation over 1.0.
    ZKBSplineUtils kinked;
    kinked.generateCurve(origin, start, forward, 0.0f, {4, 0, 1, 0}, {1, 0, 0, 0}, 0.0f, 2.0f);
    EXPECT_FALSE(kinked.m_splineInUse);
    EXPECT_EQ(kinked.m_simpleLength, 1.0f);

    // Near: simple interpolation over 0.4 between handles of the directions' lengths.
    ZKBSplineUtils near;
    near.generateCurve(origin, start, forward, 0.0f, {0, 0, 0.5f, 0}, forward, 0.0f, 1.0f);
    EXPECT_FALSE(near.m_splineInUse);
    EXPECT_FLOAT_EQ(near.m_simpleLength, 0.4f);
    near.getControlPoint(2, point);
    // The end is at 0.5 and its direction is one long, so the handle falls behind the start at
    // -0.5.
    ZKBSplineUtilsTestExpectPoint(point, 0, 0, -0.5f, "end less its direction");
}

TEST(ZKBSplineUtilsTest, KinksAreCountedWithTheSharpestFirst)
{
    int count = 0;
    hkReal minDot = 0.0f;
    int index = -1;
    std::vector<hkVector4> const zigzag = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0.1f, 0, 0, 0}, {0.1f, 0, 1, 0}, {0.1f, 0, 2, 0}};
    EXPECT_TRUE(ZKBSplineUtils::checkForKinks(zigzag, -0.8f, count, minDot, index));
    // The first two bends nearly reverse, each with a dot product of -1 / sqrt(1.01) = -0.995, and
    // the last one is straight.
    EXPECT_EQ(count, 2);
    EXPECT_LT(minDot, -0.99f);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(ZKBSplineUtils::checkForKinks({{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}}, -0.8f, count,
                                               minDot, index));
    // A right angle has a dot product of 0, well above -0.8. The index was 0 from the call before,
    // so this also shows that it is reset.
    EXPECT_EQ(index, -1);
}

TEST(ZKBSplineUtilsTest, DistanceWalkAndItsEnds)
{
    ZKBSplineUtils line;
    // Evenly spaced points on a line make z = 3t, so distance and parameter convert directly: 1.5
    // units are half the curve.
    line.generateCurveUsingControlPts({{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 3, 0}});
    hkVector4 point;
    hkVector4 tangent;
    hkReal travelled = 0.0f;
    hkReal const t = line.estimateT(0.0f, 0.01f, 1.5f, point, tangent, travelled);
    EXPECT_NEAR(travelled, 1.5f, 1e-3f);
    EXPECT_NEAR(point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    // Backwards past the start: 0, with the point of the starting parameter.
    EXPECT_EQ(line.estimateT(0.1f, -0.05f, 5.0f, point, tangent, travelled), 0.0f);
    EXPECT_NEAR(point.z, 0.3f, 1e-4f);
    // Forward past the end: 1, at the end sample.
    EXPECT_EQ(line.estimateT(0.9f, 0.05f, 5.0f, point, tangent, travelled), 1.0f);
    EXPECT_NEAR(point.z, 3.0f, 1e-3f);
    // The docking modifier's step crosses the whole curve within the bound; a finer one stops at it.
    EXPECT_EQ(line.estimateT(0.0f, 0.0005f, 5.0f, point, tangent, travelled), 1.0f);
    hkReal const fine = line.estimateT(0.5f, 1e-6f, 5.0f, point, tangent, travelled);
    EXPECT_NEAR(fine, 0.5f + ZKBSplineUtils::kMaxEstimateSteps * 1e-6f, 1e-4f);
    // A walk cut short by the bound still returns a point that belongs to its parameter.
    EXPECT_NEAR(point.z, 3.0f * fine, 1e-3f);
}

TEST(ZKBSplineUtilsTest, SimpleInterpolationTurnsTheHeadingAndNudgesOppositeDirections)
{
    ZKBSplineUtils curve;
    curve.generateCurveUsingControlPts({{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0.5f, 0}});
    hkVector4 point;
    hkVector4 direction;
    hkReal turn = 0.0f;
    EXPECT_FLOAT_EQ(curve.simpleInterpolation(0.2f, point, direction, turn), 0.5f);
    ZKBSplineUtilsTestExpectPoint(point, 0, 0, 0.25f, "halfway between the ends");
    // Opposite first and last segments: the first is nudged toward +x, so the turn goes that way.
    EXPECT_GT(direction.x, 0.99f);
    // Half of the 0.4 is used up, so half of the 180 degree turn is made: 90 degrees.
    EXPECT_NEAR(turn, 57.3f * 3.14159f * 0.2f / 0.4f, 0.05f);
    // Progress adds up over the calls: 0.2 + 0.3 exceeds the length of 0.4, and the point is held
    // at the end.
    EXPECT_GE(curve.simpleInterpolation(0.3f, point, direction, turn), 1.0f);
    ZKBSplineUtilsTestExpectPoint(point, 0, 0, 0.5f, "the last point at the end");
    ZKBSplineUtilsTestExpectPoint(direction, 0, 0, -1, "the last segment's direction");
}
