/*
 * Computes each step in closed form from the position, velocity and dt passed in, so nothing but
 * the acceleration is kept between calls. ReachValue picks a case by where x lies and how it
 * moves, and the helpers reduce a moving start to one at rest by shifting dt. They then call
 * ReachValue again, which ends in reachFromRest. mA must be above zero, since the arc times divide
 * by it.
 */
#include "game/camera/QXPieceWiseParabola.h"

#include <cmath>

float QXPieceWiseParabola::TimeToReachZero(float x, float v) const
{
    if (x <= 0.0f)
    {
        return 0.0f;
    }
    if (v == 0.0f)
    {
        return std::sqrt(2.0f * x / mA);
    }
    // Moving away, the time to the peak comes first; moving closer, the time since the virtual
    // start from rest is taken off.
    return v / (2.0f * mA) + std::sqrt(2.0f * (x + v * v / (4.0f * mA)) / mA);
}

void QXPieceWiseParabola::ReachMinimumValue(float x, float v, float dt, float& outX, float& outV) const
{
    // For either sign of v this is the point of rest on the current arc: ahead in time when v is
    // positive, already passed when it is negative.
    float const peak = x + v * v / (4.0f * mA);
    if (v > 0.0f)
    {
        float const toPeak = v / (2.0f * mA);
        if (dt > toPeak)
        {
            ReachMinimumValue(peak, 0.0f, dt - toPeak, outX, outV);
            return;
        }
        float const left = toPeak - dt;
        outX = peak - mA * left * left;
        outV = 2.0f * mA * left;
        return;
    }
    if (v < 0.0f)
    {
        // v is negative, so this adds the time already spent falling from the virtual peak.
        ReachMinimumValue(peak, 0.0f, dt - v / (2.0f * mA), outX, outV);
        return;
    }
    // Half the distance is covered speeding up and half braking, so the switch comes at half of
    // the total time sqrt(2x / mA).
    float const half = std::sqrt(x / (2.0f * mA));
    if (dt <= half)
    {
        outX = x - mA * dt * dt;
        outV = -2.0f * mA * dt;
        return;
    }
    float const left = 2.0f * half - dt;
    outX = mA * left * left;
    outV = -2.0f * mA * left;
}

void QXPieceWiseParabola::ReachValue(float target, float x, float v, float dt, float& outX, float& outV) const
{
    if (x == target)
    {
        leaveTarget(target, x, v, dt, outX, outV);
    }
    else if (v == 0.0f)
    {
        reachFromRest(target, x, dt, outX, outV);
    }
    else if (x > target)
    {
        reachFromAbove(target, x, v, dt, outX, outV);
    }
    else
    {
        float mirroredX = 0.0f;
        float mirroredV = 0.0f;
        // Mirroring puts x above the target: target 0.8 with x 0.5 becomes target 0.2 with x 0.5.
        // The velocity changes sign with it, and both results are mirrored back.
        ReachValue(1.0f - target, 1.0f - x, -v, dt, mirroredX, mirroredV);
        outX = 1.0f - mirroredX;
        outV = -mirroredV;
    }
}

void QXPieceWiseParabola::leaveTarget(float target, float x, float v, float dt, float& outX, float& outV) const
{
    if (v == 0.0f)
    {
        outX = x;
        outV = 0.0f;
        return;
    }
    if (v > 0.0f)
    {
        return;
    }
    // Braking carries the value below the target to lowest; any time left over is spent returning
    // from rest there.
    float const toStop = -v / (2.0f * mA);
    float const lowest = x - v * v / (4.0f * mA);
    if (toStop < dt)
    {
        ReachValue(target, lowest, 0.0f, dt - toStop, outX, outV);
        return;
    }
    float const left = toStop - dt;
    outX = lowest + mA * left * left;
    outV = -2.0f * mA * left;
}

void QXPieceWiseParabola::reachFromRest(float target, float x, float dt, float& outX, float& outV) const
{
    float const distance = std::fabs(x - target);
    float const sign = x > target ? 1.0f : -1.0f;
    // With mA 1000 and a distance of 0.2, the whole move takes 0.02 and the switch to braking
    // comes at 0.01. The first test means dt covers the whole move, the second that the value is
    // still speeding up.
    if (distance <= 0.5f * mA * dt * dt)
    {
        outX = target;
        outV = 0.0f;
    }
    else if (distance > 2.0f * mA * dt * dt)
    {
        outX = x - sign * mA * dt * dt;
        outV = -2.0f * sign * mA * dt;
    }
    else
    {
        float const total = std::sqrt(2.0f * distance / mA);
        float const left = total - dt;
        // mA * total * total / 2 equals the distance, so this is the target plus what is left of
        // the braking arc.
        outX = x + sign * mA * (left * left - 0.5f * total * total);
        outV = -2.0f * sign * mA * left;
    }
}

void QXPieceWiseParabola::reachFromAbove(float target, float x, float v, float dt, float& outX, float& outV) const
{
    if (v > 0.0f)
    {
        float const toPeak = v / (2.0f * mA);
        float const peak = x + mA * toPeak * toPeak;
        if (dt > toPeak)
        {
            ReachValue(target, peak, 0.0f, dt - toPeak, outX, outV);
            return;
        }
        float const left = toPeak - dt;
        outX = peak - mA * left * left;
        outV = 2.0f * mA * left;
        return;
    }
    float const toStop = -v / (2.0f * mA);
    // A value released at rest here would pass x with velocity v after toStop.
    float const restBefore = x + mA * toStop * toStop;
    if (toStop < dt)
    {
        float const stop = x - mA * toStop * toStop;
        // Even full braking overshoots: from x 0.5 with v -20 and mA 1000 it stops at 0.4, below a
        // target of 0.45, and has to come back.
        if (stop < target)
        {
            ReachValue(target, stop, 0.0f, dt - toStop, outX, outV);
            return;
        }
        // Stopping at or above the target means x is still on the accelerating half of the arc
        // from restBefore, so that arc simply continues.
        ReachValue(target, restBefore, 0.0f, dt + toStop, outX, outV);
        return;
    }
    float const braked = x - mA * dt * (2.0f * toStop - dt);
    if (braked <= target)
    {
        outX = braked;
        outV = -2.0f * mA * (toStop - dt);
        return;
    }
    ReachValue(target, restBefore, 0.0f, dt + toStop, outX, outV);
}
