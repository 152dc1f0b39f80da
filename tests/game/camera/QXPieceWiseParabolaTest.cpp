/*
 * Checks a motion curve that speeds up toward a target for the first half of the way and brakes
 * for the second, so that it arrives at rest. Single steps are compared with results worked out by
 * hand or with the mirrored step, and a run of frames is fed its own output to see that it arrives
 * on time. From rest, with the curve's constant a, the way covered in a time t is a t squared and
 * the speed 2 a t.
 */
#include "game/camera/QXPieceWiseParabola.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ParabolaStep
{
    float x;
    float v;
};

ParabolaStep reachValue(QXPieceWiseParabola const& curve, float target, float x, float v, float dt)
{
    // The curve may leave its outputs untouched, so they start at a value that no case expects.
    ParabolaStep out{-99.0f, -99.0f};
    curve.ReachValue(target, x, v, dt, out.x, out.v);
    return out;
}

ParabolaStep reachMinimum(QXPieceWiseParabola const& curve, float x, float v, float dt)
{
    ParabolaStep out{-99.0f, -99.0f};
    curve.ReachMinimumValue(x, v, dt, out.x, out.v);
    return out;
}

struct ParabolaIdentity
{
    char const* what;
    ParabolaStep actual;
    ParabolaStep expected;
};
} // namespace

TEST(QXPieceWiseParabolaTest, EdgeCasesMeetTheirIdentities)
{
    QXPieceWiseParabola curve;
    float const a = 8.0f;
    curve.Init(a);
    float const x = 0.6f;
    // Time to the midpoint from rest: a t^2 = x / 2 gives sqrt(0.6 / 16), about 0.194 s.
    float const half = std::sqrt(x / (2.0f * a));
    float const dt = 0.05f;
    // The three steps cover a way of 0.6, which takes about 0.387 s: 0.05 is still speeding up,
    // 0.2 is past the midpoint and 0.4 is longer than the whole way.
    ParabolaStep const down = reachValue(curve, 0.2f, 0.8f, 0.0f, dt);
    ParabolaStep const downFar = reachValue(curve, 0.2f, 0.8f, 0.0f, 0.2f);
    ParabolaStep const downSnap = reachValue(curve, 0.2f, 0.8f, 0.0f, 0.4f);
    // Going from 0.2 to 0.8 mirrors 0.8 to 0.2 about 0.5, hence 1 - x and -v. The close start lies
    // 0.008 off the target, less than the 0.02 that one step covers from rest. Moving away at 0.8
    // takes 0.8 / 16 = 0.05 s to stop, exactly one step, at 0.52.
    ParabolaIdentity const cases[] = {
        {"half-way to zero from rest", reachMinimum(curve, x, 0.0f, half), {x / 2.0f, -2.0f * a * half}},
        {"resting at the target", reachValue(curve, 0.5f, 0.5f, 0.0f, dt), {0.5f, 0.0f}},
        {"close enough snaps", reachValue(curve, 0.5f, 0.5f + 0.4f * a * dt * dt, 0.0f, dt), {0.5f, 0.0f}},
        {"upwards mirrors downwards (accelerating)", reachValue(curve, 0.8f, 0.2f, 0.0f, dt),
         {1.0f - down.x, -down.v}},
        {"upwards mirrors downwards (past the midpoint)", reachValue(curve, 0.8f, 0.2f, 0.0f, 0.2f),
         {1.0f - downFar.x, -downFar.v}},
        {"upwards mirrors downwards (snapping)", reachValue(curve, 0.8f, 0.2f, 0.0f, 0.4f),
         {1.0f - downSnap.x, -downSnap.v}},
        {"a long step snaps", downSnap, {0.2f, 0.0f}},
        {"from rest accelerates by a dt squared", down, {0.8f - a * dt * dt, -2.0f * a * dt}},
        {"moving away from zero first reaches its peak", reachMinimum(curve, 0.5f, 0.8f, 0.05f),
         {0.5f + 0.8f * 0.8f / (4.0f * a), 0.0f}},
    };
    for (ParabolaIdentity const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.actual.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(c.actual.v, c.expected.v, 1e-4f);
    }
    EXPECT_FLOAT_EQ(curve.TimeToReachZero(x, 0.0f), 2.0f * half);
    // A value already below zero has no time left, whatever its speed.
    EXPECT_FLOAT_EQ(curve.TimeToReachZero(-1.0f, 3.0f), 0.0f);
}

TEST(QXPieceWiseParabolaTest, StepsFromRestArriveAtTheTargetAtRestInTheCurvesTime)
{
    // a = 2 / t² for t = 0.5 s: from 0 to 1 in half a second.
    QXPieceWiseParabola curve;
    curve.Init(8.0f);
    float x = 0.0f;
    float v = 0.0f;
    // 15 frames of 1 / 30 s are the half second of the curve.
    for (int frame = 0; frame < 15; ++frame)
    {
        float nextX = 0.0f;
        float nextV = 0.0f;
        curve.ReachValue(1.0f, x, v, 1.0f / 30.0f, nextX, nextV);
        // Braking must not turn into moving back; the small slack is for rounding.
        EXPECT_GE(nextX, x - 1e-6f) << frame;
        x = nextX;
        v = nextV;
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 0.1f);
    // At the target and moving on, the caller's state holds.
    float heldX = 0.25f;
    float heldV = 0.75f;
    // Already at the target but with a speed of 2, the call writes neither output, so a caller has
    // to give them sensible values beforehand.
    curve.ReachValue(1.0f, 1.0f, 2.0f, 0.1f, heldX, heldV);
    EXPECT_EQ(heldX, 0.25f);
    EXPECT_EQ(heldV, 0.75f);
}
