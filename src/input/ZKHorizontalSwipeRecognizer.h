#pragma once
#include "input/ZKSwipeStrengthValidator.h"

// A strong enough swipe more sideways than up or down; a perfect diagonal is neither.
class ZKHorizontalSwipeRecognizer : public IZKSwipeEvaluator
{
public:
    explicit ZKHorizontalSwipeRecognizer(ZKSwipeStrengthValidator const& validator) : mValidator(validator) {}

    bool evaluateSwipe(ZKASwipe const& swipe) const override;

private:
    ZKSwipeStrengthValidator mValidator;
};
