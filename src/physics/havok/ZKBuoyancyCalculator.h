#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkStepInfo.h"

class hkpShapePhantom;
class hkpWorld;

// Floats a swimmer's proxy phantom at its float depth: reads how deep the water put the phantom
// (its submersion property) and integrates a vertical velocity towards the float depth in four
// sub-steps, damped by how fast the depth error changes. Marks the phantom as a swimmer.
class ZKBuoyancyCalculator
{
public:
    static constexpr float kFloatDepth = 0.6f;
    static constexpr float kDampingGain = 0.008f;
    static constexpr float kVelocityClamp = 30.0f;
    static constexpr int kSubSteps = 4;

    ZKBuoyancyCalculator(hkpShapePhantom& phantom, hkpWorld& world);

    // The new vertical velocity, also written into velocity's y. A step of no time or a phantom
    // without height leaves the velocity as it is.
    float updateVelocityForProxyInWater(hkVector4& velocity, hkStepInfo const& step);

private:
    // Depth error of the first sub-step ever: no damping yet.
    static constexpr float kNoError = 111.0f;

    float mVerticalVelocity = 0.0f;
    float mPreviousError = kNoError;
    hkpShapePhantom& mPhantom;
    hkpWorld& mWorld;
    float mLastPosition = 0.0f;
};
