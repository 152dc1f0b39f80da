/*
 * Inherits the base constructors and overrides only the evaluation, which adds a condition to the
 * base test.
 */
#pragma once
#include "input/ZKVerticalSwipeRecognizer.h"

// A vertical swipe downwards.
class ZKDownwardVerticalSwipeRecognizer : public ZKVerticalSwipeRecognizer
{
public:
    using ZKVerticalSwipeRecognizer::ZKVerticalSwipeRecognizer;

    bool evaluateSwipe(ZKASwipe const& swipe) const override;
};
