/*
 * Steps a factor and its velocity together along the base class's parabola; a target of 0 has its
 * own path, so that the factor ends exactly at rest.
 */
#include "game/camera/QXCameraDriver.h"

void QXCameraDriver::setDriveFactor(float target, float dt)
{
    float const factor = mDriveFactor;
    float const velocity = mFactorVelocity;
    if (target != 0.0f)
    {
        ReachValue(target, factor, velocity, dt, mDriveFactor, mFactorVelocity);
    }
    else if (TimeToReachZero(factor, velocity) <= dt)
    {
        reset();
    }
    else
    {
        ReachMinimumValue(factor, velocity, dt, mDriveFactor, mFactorVelocity);
    }
}

void QXCameraDriver::reset()
{
    mDriveFactor = 0.0f;
    mFactorVelocity = 0.0f;
}
