/*
 * Wraps an angle into one turn around zero, by repeated steps or by a remainder.
 */
#include "core/math/ZKUNormalizeAngle.h"

#include <cmath>
#include <numbers>

float ZKUNormalizeAngle(float angle)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kTwoPi = 2.0f * kPi;
    if (std::fabs(angle) < 13.0f * kTwoPi)
    {
        while (angle > kPi)
        {
            angle -= kTwoPi;
        }
        while (angle < -kPi)
        {
            angle += kTwoPi;
        }
        return angle;
    }
    // The remainder keeps the sign and is shorter than a turn, so one correction is enough: 100
    // leaves about 5.75, which becomes about -0.53.
    angle = std::fmod(angle, kTwoPi);
    if (angle > kPi)
    {
        angle -= kTwoPi;
    }
    else if (angle < -kPi)
    {
        angle += kTwoPi;
    }
    return angle;
}
