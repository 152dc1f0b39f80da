#pragma once

// How a body moves.
class hkpMotion
{
public:
    enum MotionType
    {
        MOTION_INVALID = 0,
        MOTION_DYNAMIC = 1,
        MOTION_SPHERE_INERTIA = 2,
        MOTION_BOX_INERTIA = 4,
        // Moved only by its velocities; pushes dynamic bodies, is never pushed.
        MOTION_KEYFRAMED = 6,
        MOTION_FIXED = 7,
    };
};

// How carefully a body's collisions are treated; kept for the callers that set it.
enum hkpCollidableQualityType
{
    HK_COLLIDABLE_QUALITY_INVALID = -1,
    HK_COLLIDABLE_QUALITY_FIXED = 0,
    HK_COLLIDABLE_QUALITY_KEYFRAMED = 1,
    HK_COLLIDABLE_QUALITY_DEBRIS = 2,
    HK_COLLIDABLE_QUALITY_MOVING = 3,
    HK_COLLIDABLE_QUALITY_CRITICAL = 4,
    HK_COLLIDABLE_QUALITY_BULLET = 5,
    HK_COLLIDABLE_QUALITY_CHARACTER = 6,
};
