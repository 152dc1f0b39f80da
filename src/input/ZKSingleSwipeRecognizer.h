#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKTouch.h"
#include "input/ZKSwipeFeed.h"
#include "input/ZKSwipeStrengthValidator.h"

class IZKUTimekeeper;

// Fires on the first swipe of a frame that the evaluator accepts, then rests for "Timeout"
// seconds (1.0), dropping the swipes of that time. Writes "SwipeMagnitude" and "SwipeDirection".
class ZKSingleSwipeRecognizer : public IZKTouch
{
public:
    // Takes ownership of the detector; the evaluator must outlive the touch.
    ZKSingleSwipeRecognizer(IZKUTimekeeper const& time, ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                            IZKSwipeEvaluator const& evaluator, ZKSwipeStrengthValidator const& validator,
                            IZKSwipeDetector* detector);

    // Forgets the spikes under way; the rest after the last touch still runs.
    void reset() override;
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;

private:
    IZKUTimekeeper const& mTime;
    IZKSwipeEvaluator const& mEvaluator;
    ZKSwipeStrengthValidator mValidator;
    ZKSwipeFeed mFeed;
    float mTimeout = 1.0f;
    float mLastTouchTime = 0.0f;
};
