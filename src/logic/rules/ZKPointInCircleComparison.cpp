/*
 * Asks the circle whether it contains the point, out of line because the header only
 * forward-declares ZKUCircle.
 */
#include "logic/rules/ZKPointInCircleComparison.h"

#include "core/math/ZKUCircle.h"

bool ZKPointInCircleComparison::compare()
{
    return mCircle.containsPoint(mPoint);
}
