/*
 * Each check runs the feed's swipes through the evaluator, counts the accepted ones and then ends
 * the chain if the last of them is too long ago. Firing does not clear the count, so a chain goes
 * on firing with each accepted swipe until the timeout or a reset.
 */
#include "input/ZKChainRecognizer.h"

#include "core/math/IZKUTimekeeper.h"
#include "input/ZKASwipe.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKChainRecognizer::ZKChainRecognizer(IZKUTimekeeper const& time, ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                     IZKSwipeEvaluator const& evaluator, ZKSwipeStrengthValidator const& validator,
                                     IZKSwipeDetector* detector)
    : mTime(time), mEvaluator(evaluator), mValidator(validator), mFeed(detector)
{
    if (config)
    {
        mMinChainLength = config->getPropertyConst<int>(kMinChainLengthToken, mMinChainLength);
        mTimeout = config->getPropertyConst<float>(kTimeoutToken, mTimeout);
    }
    reset();
}

void ZKChainRecognizer::reset()
{
    mFeed.reset();
    mChainCount = 0;
    mLastAcceptedTime = 0.0f;
}

void ZKChainRecognizer::setMinChainLength(int length)
{
    mMinChainLength = length;
    reset();
}

bool ZKChainRecognizer::checkTouchHappened(ZKURefCountedPtr<IZKPropertyMap> const& results)
{
    IZKSwipeDetector::Swipes const& swipes = mFeed.read();
    float const now = mTime.getTimeSinceStartup();
    bool happened = false;
    for (ZKASwipe const& swipe : swipes)
    {
        // A rejected swipe neither breaks the chain nor renews its time.
        if (!mEvaluator.evaluateSwipe(swipe))
        {
            continue;
        }
        ++mChainCount;
        mLastAcceptedTime = now;
        // With a minimum of 4 the fifth accepted swipe is the first to fire; if several fire in
        // one check, each writes its strength to the same key.
        if (mChainCount > mMinChainLength)
        {
            happened = true;
            results->setProperty(kSwipeMagnitudeToken, mValidator.calcSwipeStrength(swipe), kAllocBucketGeneral);
        }
    }
    if (now - mLastAcceptedTime > mTimeout)
    {
        mChainCount = 0;
    }
    return happened;
}
