#pragma once
#include "input/ZKSwipeStrengthValidator.h"

// A strong enough swipe more up or down than sideways; a perfect diagonal is neither.
class ZKVerticalSwipeRecognizer : public IZKSwipeEvaluator
{
public:
    explicit ZKVerticalSwipeRecognizer(ZKSwipeStrengthValidator const& validator) : mValidator(validator) {}

    bool evaluateSwipe(ZKASwipe const& swipe) const override;

private:
    ZKSwipeStrengthValidator mValidator;
};
