#pragma once

struct ZKASwipe;

// Judges whether a swipe of the remote counts for the touch that uses it.
class IZKSwipeEvaluator
{
public:
    virtual ~IZKSwipeEvaluator() = default;
    virtual bool evaluateSwipe(ZKASwipe const& swipe) const = 0;
};
