/*
 * Floats a swimmer's phantom by integrating its own vertical velocity in sub-steps. The
 * constructor puts the swimmer properties on the phantom, and an update reads submersion and float
 * depth back from it. The velocity, the last position and the last depth error carry over between
 * calls.
 */
#include "physics/havok/ZKBuoyancyCalculator.h"

#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpShapePhantom.h"
#include "physkit/hkpWorld.h"

#include <algorithm>
#include <cmath>

ZKBuoyancyCalculator::ZKBuoyancyCalculator(hkpShapePhantom& phantom, hkpWorld& world)
    : mPhantom(phantom), mWorld(world)
{
    hkpPropertyValue value(1);
    mPhantom.editProperty(kSwimmerProperty, value);
    value.setReal(kFloatDepth);
    mPhantom.editProperty(kFloatDepthProperty, value);
    value.setReal(0.0f);
    mPhantom.editProperty(kBuoyancyProperty, value);
}

float ZKBuoyancyCalculator::updateVelocityForProxyInWater(hkVector4& velocity, hkStepInfo const& step)
{
    hkAabb box;
    mPhantom.calcAabb(box);
    float const height = box.m_max.y - box.m_min.y;
    float submersion = mPhantom.getProperty(kSubmersionProperty).getReal();
    float const floatDepth = mPhantom.getProperty(kFloatDepthProperty).getReal();
    if (!(step.m_deltaTime > 0.0f) || !(height > 0.0f) || !(floatDepth > 0.0f) || !std::isfinite(submersion))
    {
        return velocity.y;
    }
    // Heights are measured from the water surface, negative below it: a submersion of 0.9 on a
    // height of 2 gives -1.8, and a float depth of 0.6 gives a target of -1.2.
    float position = -submersion * height;
    float const target = -floatDepth * height;
    if (position < mLastPosition && mVerticalVelocity < 0.0f)
    {
        mVerticalVelocity = 0.0f;
    }
    mLastPosition = position;
    float const dt = step.m_deltaTime / static_cast<float>(kSubSteps);
    float const gravity = mWorld.getGravity().y;
    for (int i = 0; i < kSubSteps; ++i)
    {
        float const error = target - position;
        float const damping = mPreviousError == kNoError ? 0.0f : kDampingGain * (error - mPreviousError) / dt;
        mPreviousError = error;
        // Gravity's y is negative, so being deeper than the float depth pushes up: with -9.8, 0.9
        // and 0.6 this is -9.8 * (1 - 1.5) = 4.9.
        float const acceleration =
            std::clamp(gravity * (1.0f - submersion / floatDepth), -kVelocityClamp, kVelocityClamp);
        mVerticalVelocity += acceleration * dt + damping;
        position += mVerticalVelocity * dt;
        submersion = position > 0.0f ? 0.0f : std::fabs(position) / height;
    }
    velocity.y = mVerticalVelocity;
    return mVerticalVelocity;
}
