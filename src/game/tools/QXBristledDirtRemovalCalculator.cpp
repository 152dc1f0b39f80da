/*
 * Measures a brush's work as the plain length of its motion, so 3 across and 4 down gives 5.
 */
#include "game/tools/QXBristledDirtRemovalCalculator.h"

#include "game/tools/QXBrushState.h"

#include <cmath>

float QXBristledDirtRemovalCalculator::calcDirtRemoval() const
{
    return motionLength(mBrush);
}

float QXBristledDirtRemovalCalculator::motionLength(QXBrushState const& brush)
{
    float const sum = brush.motion.lengthSqr();
    return sum == 0.0f ? 0.0f : std::sqrt(sum);
}
