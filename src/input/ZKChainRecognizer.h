#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "input/IZKTouch.h"
#include "input/ZKSwipeFeed.h"
#include "input/ZKSwipeStrengthValidator.h"

class IZKUTimekeeper;

// Counts accepted swipes that follow each other within "Timeout" seconds (0.1) and fires on every
// one once the count exceeds "MinChainLength" (4), writing its "SwipeMagnitude".
class ZKChainRecognizer : public IZKTouch
{
public:
    // Takes ownership of the detector; the evaluator must outlive the touch.
    ZKChainRecognizer(IZKUTimekeeper const& time, ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                      IZKSwipeEvaluator const& evaluator, ZKSwipeStrengthValidator const& validator,
                      IZKSwipeDetector* detector);

    void reset() override;
    bool checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results) override;
    // Starts a new chain.
    void setMinChainLength(int length);

private:
    IZKUTimekeeper const& mTime;
    IZKSwipeEvaluator const& mEvaluator;
    ZKSwipeStrengthValidator mValidator;
    ZKSwipeFeed mFeed;
    int mChainCount = 0;
    float mLastAcceptedTime = 0.0f;
    int mMinChainLength = 4;
    float mTimeout = 0.1f;
};
