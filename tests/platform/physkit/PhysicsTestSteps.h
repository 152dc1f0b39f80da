#pragma once
// The step the physics tests simulate with: one frame of the game's loop.
#include "physkit/hkpWorld.h"

inline constexpr hkReal kStep = 1.0f / 30.0f;

inline void step(hkpWorld& world, int steps)
{
    for (int i = 0; i < steps; ++i)
        world.stepDeltaTime(kStep);
}
