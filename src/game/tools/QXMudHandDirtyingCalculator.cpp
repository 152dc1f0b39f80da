/*
 * On the landing frame the fixed amount replaces the brush's motion length; it is not added.
 */
#include "game/tools/QXMudHandDirtyingCalculator.h"

#include "game/tools/QXBristledDirtRemovalCalculator.h"
#include "game/tools/QXBrushState.h"

float QXMudHandDirtyingCalculator::calcDirtRemoval() const
{
    return mBrush.touchStarted ? kFirstContact : QXBristledDirtRemovalCalculator::motionLength(mBrush);
}
