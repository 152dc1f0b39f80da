/*
 * Needs the validator's approval and a strictly larger absolute x, so (-3, 2) can pass but (3, -3)
 * cannot.
 */
#include "input/ZKHorizontalSwipeRecognizer.h"

#include "input/ZKASwipe.h"

#include <cmath>

bool ZKHorizontalSwipeRecognizer::evaluateSwipe(ZKASwipe const& swipe) const
{
    return mValidator.evaluateSwipe(swipe) && std::fabs(swipe.direction.x) > std::fabs(swipe.direction.y);
}
