/*
 * Narrows the base class's vertical test to swipes whose y direction is strictly negative.
 */
#include "input/ZKDownwardVerticalSwipeRecognizer.h"

#include "input/ZKASwipe.h"

bool ZKDownwardVerticalSwipeRecognizer::evaluateSwipe(ZKASwipe const& swipe) const
{
    return ZKVerticalSwipeRecognizer::evaluateSwipe(swipe) && swipe.direction.y < 0.0f;
}
