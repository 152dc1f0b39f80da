#pragma once
#include <cmath>

// Tolerance of the engine's approximate comparisons of lengths, angles and positions.
inline constexpr float kEpsilon = 0.0055f;

// |a - b| <= tolerance.
inline bool FloatEqual(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}
