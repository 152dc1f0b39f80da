#pragma once
#include "input/IZKSwipeEvaluator.h"

// Accepts a swipe stronger than a minimum.
class ZKSwipeStrengthValidator : public IZKSwipeEvaluator
{
public:
    explicit ZKSwipeStrengthValidator(float minStrength) : mMinStrength(minStrength) {}

    // Strictly stronger: a swipe of exactly the minimum is refused.
    bool evaluateSwipe(ZKASwipe const& swipe) const override;
    // The magnitude a touch reports for the swipe.
    float calcSwipeStrength(ZKASwipe const& swipe) const;

private:
    float mMinStrength;
};
