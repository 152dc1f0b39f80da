/*
 * Snaps the screen's width-to-height ratio to a requested one when the two are close.
 */
#include "render/ZKRAspectRatio.h"

#include <cmath>

float ZKRAspectRatio::adjust(int width, int height, float aspect)
{
    // A height of 0 gives the requested aspect instead of a division by zero.
    float const screen = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : aspect;
    return std::fabs(screen - aspect) <= 0.2f ? aspect : screen;
}
