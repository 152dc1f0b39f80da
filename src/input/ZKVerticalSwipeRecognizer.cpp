/*
 * Tests strength first, then direction: a strong enough swipe of (0.3, -0.8) passes, one of (0.5,
 * 0.5) does not.
 */
#include "input/ZKVerticalSwipeRecognizer.h"

#include "input/ZKASwipe.h"

#include <cmath>

bool ZKVerticalSwipeRecognizer::evaluateSwipe(ZKASwipe const& swipe) const
{
    return mValidator.evaluateSwipe(swipe) && std::fabs(swipe.direction.y) > std::fabs(swipe.direction.x);
}
