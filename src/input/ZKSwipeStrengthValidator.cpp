/*
 * Tests and reports the same swipe strength: the magnitude is passed on unscaled, without
 * subtracting the minimum.
 */
#include "input/ZKSwipeStrengthValidator.h"

#include "input/ZKASwipe.h"

bool ZKSwipeStrengthValidator::evaluateSwipe(ZKASwipe const& swipe) const
{
    return swipe.strength > mMinStrength;
}

float ZKSwipeStrengthValidator::calcSwipeStrength(ZKASwipe const& swipe) const
{
    return swipe.strength;
}
