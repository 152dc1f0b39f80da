/*
 * Hands the system's stance to the pose as a bare array without a length, hence the bone count
 * check before it.
 */
#include "physics/havok/ZKPoseSyncPhysicalToVisual.h"

#include "animkit/hkaPose.h"
#include "physics/havok/ZKPhysicsSystem.h"

void ZKPoseSyncPhysicalToVisual::update()
{
    if (mpSystem != nullptr && mpPose != nullptr &&
        static_cast<std::size_t>(mpPose->getNumBones()) == mpSystem->getStanceModelSpace().size())
    {
        mpPose->setPoseModelSpace(mpSystem->getStanceModelSpace().data());
    }
}
