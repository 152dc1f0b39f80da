/*
 * Measures how far, and to which side, an entity must turn to face a direction.
 */
#include "ai/JVREntToDir2dRotDifferenceCalculator.h"

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "entity/IZKEntity.h"

ZKUVector3 JVREntToDir2dRotDifferenceCalculator::getEntityDir(IZKEntity const& entity) const
{
    ZKUVector3 forward = entity.getWorldTransform().transformDirection(ZKUVector3(0.0f, 0.0f, 1.0f));
    forward.normalize();
    return forward;
}

float JVREntToDir2dRotDifferenceCalculator::calcAngleDifference(ZKUVector3 const& from, ZKUVector3 const& to) const
{
    ZKUVector3 axis;
    float angle = 0.0f;
    from.calcAngleOfRotation(to, axis, angle);
    // The angle takes its sign from the axis: a turn of pi/2 about -y is returned as -pi/2, while
    // an axis with y at 0 keeps the angle as it is.
    return axis.y < 0.0f ? -angle : angle;
}

float JVREntToDir2dRotDifferenceCalculator::calcAngleDifference(IZKEntity const& entity,
                                                                ZKUVector3 const& direction) const
{
    return calcAngleDifference(getEntityDir(entity), direction);
}
