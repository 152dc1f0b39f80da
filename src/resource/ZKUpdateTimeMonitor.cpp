/*
 * Accumulates frame seconds and compares the total with the fixed step; exactly one step is not
 * enough.
 */
#include "resource/ZKUpdateTimeMonitor.h"

void ZKUpdateTimeMonitor::updateTimers(unsigned int worldTime, float seconds)
{
    mWorldTime = worldTime;
    mSecondsPassed = seconds;
    mSimTime += seconds;
}

bool ZKUpdateTimeMonitor::isTimeForPhysicsUpdate()
{
    return mLocalPhysicsTimeStep > 0.0f && mSimTime > mLocalPhysicsTimeStep;
}
