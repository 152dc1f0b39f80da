/*
 * Turns the swipes a detector finds into at most one touch per check. Each check reads the feed,
 * then applies the rest since the last touch, then asks the evaluator about the swipes in order.
 * The evaluator alone decides acceptance; the validator held here only supplies the reported
 * magnitude.
 */
#include "input/ZKSingleSwipeRecognizer.h"

#include "core/math/IZKUTimekeeper.h"
#include "input/ZKASwipe.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKSingleSwipeRecognizer::ZKSingleSwipeRecognizer(IZKUTimekeeper const& time,
                                                 ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                                 IZKSwipeEvaluator const& evaluator,
                                                 ZKSwipeStrengthValidator const& validator,
                                                 IZKSwipeDetector* detector)
    : mTime(time), mEvaluator(evaluator), mValidator(validator), mFeed(detector)
{
    if (config)
    {
        // The current value is passed as the default, so a map without the key keeps 1.0.
        mTimeout = config->getPropertyConst<float>(kTimeoutToken, mTimeout);
    }
    reset();
}

void ZKSingleSwipeRecognizer::reset()
{
    mFeed.reset();
}

bool ZKSingleSwipeRecognizer::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results)
{
    // The detector runs while the touch rests, so a swipe under way is not cut in two.
    IZKSwipeDetector::Swipes const& swipes = mFeed.read();
    float const now = mTime.getTimeSinceStartup();
    // With a timeout of 1.0 and a touch at 5.0, a check at 5.9 is refused and one at 6.0 goes on.
    // The last touch time starts at 0, so the first second after start-up is refused as well.
    if (now - mLastTouchTime < mTimeout)
    {
        return false;
    }
    for (ZKASwipe const& swipe : swipes)
    {
        if (mEvaluator.evaluateSwipe(swipe))
        {
            mLastTouchTime = now;
            results->setProperty(kSwipeMagnitudeToken, mValidator.calcSwipeStrength(swipe), kAllocBucketGeneral);
            results->setProperty(kSwipeDirectionToken, swipe.direction, kAllocBucketGeneral);
            return true;
        }
    }
    return false;
}
