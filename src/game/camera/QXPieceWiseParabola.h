#pragma once

// Drives a scalar to rest at a target, or at zero, along parabolic arcs of constant acceleration
// ±2a: from rest, the value moves by a·t² in time t. Every step writes the new value and velocity
// to outX and outV.
class QXPieceWiseParabola
{
public:
    static constexpr float kDefaultAcceleration = 1000.0f;

    void Init(float a) { mA = a; }
    float getAcceleration() const { return mA; }

    // The time ReachMinimumValue needs to bring x to rest at 0; 0 for x at or below 0.
    float TimeToReachZero(float x, float v) const;
    // One step of dt towards rest at 0. The caller stops stepping once TimeToReachZero has passed.
    void ReachMinimumValue(float x, float v, float dt, float& outX, float& outV) const;
    // One step of dt towards rest at target; values live in [0, 1], which the step below the
    // target mirrors onto the one above. At the target and moving away, outX and outV stay as they
    // are.
    void ReachValue(float target, float x, float v, float dt, float& outX, float& outV) const;

private:
    void reachFromAbove(float target, float x, float v, float dt, float& outX, float& outV) const;
    void reachFromRest(float target, float x, float dt, float& outX, float& outV) const;
    void leaveTarget(float target, float x, float v, float dt, float& outX, float& outV) const;

    float mA = kDefaultAcceleration;
};
