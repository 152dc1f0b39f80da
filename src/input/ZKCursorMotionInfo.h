#pragma once
#include "core/math/ZKUVector3.h"

// A player's pointer motion of the last frame: its speed in squared pixels a second, its unit world
// direction (zero when it did not move) and the frame's movement in pixels turned into the world.
struct ZKCursorMotionInfo
{
    float speed = 0.0f;
    ZKUVector3 direction;
    ZKUVector3 motion;
};
