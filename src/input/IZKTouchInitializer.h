#pragma once
#include "core/memory/ZKAllocator.h"
#include "input/ZKWorldTouch.h"

#include <vector>

class IZKSwipeEvaluator;

// Fills a touch handler's gestures, and the swipe evaluators they use, from its data.
class IZKTouchInitializer
{
public:
    using Touches = std::vector<ZKWorldTouch, ZKAllocator<ZKWorldTouch, static_cast<eAllocBucket>(13)>>;
    using Evaluators = std::vector<IZKSwipeEvaluator*>;

    virtual ~IZKTouchInitializer() = default;
    // The caller owns what it adds to both lists.
    virtual void initializeTouches(Touches& touches, Evaluators& evaluators) const = 0;
};
