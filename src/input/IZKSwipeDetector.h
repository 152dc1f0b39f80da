#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

struct ZKASwipe;

// Turns the remote's accelerometer samples into swipes; its owner runs it once a frame.
class IZKSwipeDetector
{
public:
    using Swipes = std::vector<ZKASwipe, ZKAllocator<ZKASwipe, kAllocBucketLoading>>;

    virtual ~IZKSwipeDetector() = default;
    // Forgets every spike and the gravity estimate.
    virtual void reset() = 0;
    // Reads the samples buffered since the last call and appends every swipe that ended among them.
    virtual void update(Swipes& swipes) = 0;
    // The swipe the spike under way would make if it ended now; false when none is under way or no
    // spike before it is remembered.
    virtual bool predictSwipeInProgress(ZKASwipe& swipe) const = 0;
};
