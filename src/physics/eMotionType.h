#pragma once

// How the physics world moves a rigid body.
enum eMotionType : int
{
    kMotionTypeNone = 0,
    kMotionTypeFixed = 1,
    kMotionTypeDynamic = 2,
    kMotionTypeKeyframed = 3,
};
