/*
 * Owns a float test and answers a comparison by passing it the tracker's current count as a float.
 */
#include "ai/JVRNumberOfAnimalsHandFeedingComparison.h"

#include "ai/JVRHandFeedingTracker.h"
#include "logic/rules/ZKFloatComparison.h"

JVRNumberOfAnimalsHandFeedingComparison::~JVRNumberOfAnimalsHandFeedingComparison()
{
    delete mpTest;
}

bool JVRNumberOfAnimalsHandFeedingComparison::compare()
{
    float const count = static_cast<float>(mTracker.getCount());
    return mpTest->compareValue(count, mLastValue);
}
