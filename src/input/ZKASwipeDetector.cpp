/*
 * Finds swipes in a stream of acceleration samples. Each update learns gravity from steady
 * samples, subtracts it, applies a rotation correction and feeds the result with an interpolated
 * time to a two-state machine. State 0 waits for a confirmed spike start and state 1 for that
 * spike's end. A spike that ends after an earlier one yields a swipe and then becomes the earlier
 * one itself, so three spikes in close succession can give two swipes.
 */
#include "input/ZKASwipeDetector.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKASwipe.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr ZKUVector3 kIdealGravity(0.0f, -1.0f, 0.0f);
// |a|^2 of a sample that may be gravity alone, and how far each component of a steady sample may
// stray from the one before.
constexpr float kGravityMagnitudeTolerance = 0.025f;
constexpr float kGravitySteadyTolerance = 0.025f;
constexpr int kGravitySteadySamples = 3;
// Below this squared magnitude a spike has ended.
constexpr float kSpikeEndMagSqr = 0.2f;
} // namespace

ZKASwipeDetector::ZKASwipeDetector(IIALInputState const& input, IZKUTimekeeper const& time,
                                   ZKURefCountedConstPtr<IZKPropertyMap> const& config)
    : mInput(input), mTime(time)
{
    if (config)
    {
        mThresholdSampleMagnitude =
            config->getPropertyConst<float>(kThresholdSampleMagnitudeToken, mThresholdSampleMagnitude);
        mThresholdSamplesToConfirm =
            config->getPropertyConst<int>(kThresholdSamplesToConfirmToken, mThresholdSamplesToConfirm);
        mThresholdSamplesToReset =
            config->getPropertyConst<int>(kThresholdSamplesToResetToken, mThresholdSamplesToReset);
    }
    reset();
}

void ZKASwipeDetector::reset()
{
    resetSwipeDetectionData();
    mValidGravity = kIdealGravity;
    mLastGravitySample = kIdealGravity;
    mSteadyCount = 0;
    mGravityCorrection.makeIdentity();
}

// Returns to waiting for a first spike but keeps the learned gravity and its correction; only
// reset() restores those to their defaults.
void ZKASwipeDetector::resetSwipeDetectionData()
{
    mState = 0;
    mConfirmCount = 0;
    mQuietCount = 0;
    mPreviousUpdateTime = 0.0f;
    mWriteIndex = -1;
    mHistory.clear();
    mHasPrevious = false;
    mCandidate = Spike();
}

void ZKASwipeDetector::update(Swipes& swipes)
{
    std::size_t const count = mInput.getNumAccelEntries();
    if (count == 0)
    {
        return;
    }
    float const now = mTime.getTimeSinceStartup();
    // A previous time of about zero means none is known, so the whole batch is stamped with the
    // current time. Otherwise the samples are spread over the interval: 4 samples between 10.0 s
    // and 10.2 s get 10.0, 10.05, 10.1 and 10.15.
    float const start = std::fabs(mPreviousUpdateTime) <= kEpsilon ? now : mPreviousUpdateTime;
    float const step = (now - start) / static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        ZKUVector3 raw;
        mInput.getAccelEntry(i, raw.x, raw.y, raw.z);
        // Gravity comes first, so a sample that completes a steady run is already corrected with
        // the new estimate.
        updateValidGravity(raw);
        ZKUVector3 const corrected = mGravityCorrection.transformDirection(raw - mValidGravity);
        updateWithAccelEntry(corrected, start + static_cast<float>(i) * step, swipes);
    }
    // Written after the loop because a reset during it zeroes this field, and the next batch must
    // still start from here.
    mPreviousUpdateTime = now;
}

void ZKASwipeDetector::updateValidGravity(ZKUVector3 const& sample)
{
    // A sample of length 1.01 has a square of 1.0201 and passes; one of length 1.02 has 1.0404 and
    // restarts the steady run.
    if (std::fabs(sample.lengthSqr() - 1.0f) > kGravityMagnitudeTolerance)
    {
        mSteadyCount = 0;
        return;
    }
    bool const steady = std::fabs(sample.x - mLastGravitySample.x) <= kGravitySteadyTolerance &&
                        std::fabs(sample.y - mLastGravitySample.y) <= kGravitySteadyTolerance &&
                        std::fabs(sample.z - mLastGravitySample.z) <= kGravitySteadyTolerance;
    // An unsteady sample sets the count to 0 but becomes the new reference, so three more samples,
    // each close to the one before, are needed. The cap keeps the count at three, and every
    // further steady sample refreshes the estimate.
    mSteadyCount = steady ? std::min(mSteadyCount + 1, kGravitySteadySamples) : 0;
    mLastGravitySample = sample;
    if (mSteadyCount < kGravitySteadySamples)
    {
        return;
    }
    mValidGravity = sample.normalized();
    ZKUVector3 axis;
    float angle = 0.0f;
    mValidGravity.calcAngleOfRotation(kIdealGravity, axis, angle);
    mGravityCorrection.set(angle, axis);
}

void ZKASwipeDetector::updateWithAccelEntry(ZKUVector3 const& sample, float time, Swipes& swipes)
{
    // Starting from -1, the index names the slot that push_back fills, so the two stay in step
    // until the history is full and slots are reused.
    mWriteIndex = (mWriteIndex + 1) % static_cast<int>(kHistorySize);
    if (mHistory.full())
    {
        mHistory[static_cast<std::size_t>(mWriteIndex)] = sample;
    }
    else
    {
        mHistory.push_back(sample);
    }
    if (mState == 0)
    {
        lookForSpikeStart(sample, time);
    }
    else
    {
        lookForSpikeEnd(sample, time, swipes);
    }
}

void ZKASwipeDetector::lookForSpikeStart(ZKUVector3 const& sample, float time)
{
    float const magSqr = calcSampleMagSqr(sample);
    // The threshold is compared with a squared magnitude: a setting of 4 is exceeded beyond a
    // magnitude of 2.
    if (magSqr > mThresholdSampleMagnitude)
    {
        if (mConfirmCount == 0)
        {
            mCandidate.startTime = time;
            mCandidate.peakMagSqr = magSqr;
            mCandidate.peakSample = sample;
        }
        mCandidate.sumMagSqr += magSqr;
        ++mCandidate.sampleCount;
        // With 3 samples to confirm, the third loud sample in a row enters state 1, and the spike
        // is dated from the first of them.
        if (++mConfirmCount == mThresholdSamplesToConfirm)
        {
            mConfirmCount = 0;
            mState = 1;
            mCurrent = mCandidate;
            mCandidate = Spike();
        }
        return;
    }
    // The candidate keeps what it summed: a later start adds to it.
    mConfirmCount = 0;
    // Quiet samples count only once a first spike has ended. With a limit of 10, the eleventh
    // forgets that spike, and the next one starts a new pair.
    if (mHasPrevious && ++mQuietCount > mThresholdSamplesToReset)
    {
        resetSwipeDetectionData();
    }
}

void ZKASwipeDetector::lookForSpikeEnd(ZKUVector3 const& sample, float time, Swipes& swipes)
{
    float const magSqr = calcSampleMagSqr(sample);
    // Added before the end test, so the sample that ends the spike is part of its sum too.
    mCurrent.sumMagSqr += magSqr;
    ++mCurrent.sampleCount;
    // A spike ends when the hand slows down or turns by about a right angle or more.
    if (magSqr >= kSpikeEndMagSqr && calcDotProduct(sample, mCurrent.peakSample) >= kEpsilon)
    {
        mConfirmCount = 0;
        if (magSqr > mCurrent.peakMagSqr)
        {
            mCurrent.peakMagSqr = magSqr;
            mCurrent.peakSample = sample;
        }
        return;
    }
    if (mHasPrevious)
    {
        // Has to run before mPrevious is overwritten, since it reads mPrevious as the first spike
        // and mCurrent as the second.
        outputSwipe(swipes, time);
    }
    mConfirmCount = 0;
    mState = 0;
    mPrevious = mCurrent;
    mPrevious.endTime = time;
    mHasPrevious = true;
    mCurrent = Spike();
}

// The z component is left out, so acceleration along it neither starts a spike nor keeps one
// going.
float ZKASwipeDetector::calcSampleMagSqr(ZKUVector3 const& sample)
{
    return sample.x * sample.x + sample.y * sample.y;
}

float ZKASwipeDetector::calcDotProduct(ZKUVector3 const& a, ZKUVector3 const& b)
{
    return a.x * b.x + a.y * b.y;
}

void ZKASwipeDetector::outputSwipe(Swipes& swipes, float time) const
{
    swipes.emplace_back();
    fillSwipeWithCurrentData(swipes.back(), time);
}

void ZKASwipeDetector::fillSwipeWithCurrentData(ZKASwipe& swipe, float time) const
{
    // The second spike is the hand stopping, so the direction comes from the first: a peak of (3,
    // 4, 0) gives (0.6, -0.8, 0).
    swipe.direction = mPrevious.peakSample.normalized();
    swipe.direction.y = -swipe.direction.y;
    // The roots are taken before averaging: squared peaks of 4 and 9 give 2.5.
    swipe.peakMagnitude = 0.5f * (std::sqrt(mCurrent.peakMagSqr) + std::sqrt(mPrevious.peakMagSqr));
    swipe.secondSpikeStartTime = mCurrent.startTime;
    swipe.endTime = time;
    swipe.firstSpikeStartTime = mPrevious.startTime;
    swipe.strength = 0.5f * (mPrevious.sumMagSqr + mCurrent.sumMagSqr);
}

bool ZKASwipeDetector::predictSwipeInProgress(ZKASwipe& swipe) const
{
    // A prediction needs a finished first spike and a confirmed second one still in progress;
    // otherwise swipe is left untouched.
    if (!mHasPrevious || mState != 1)
    {
        return false;
    }
    fillSwipeWithCurrentData(swipe, mTime.getTimeSinceStartup());
    // The second spike is taken to last as long as the first.
    swipe.strength = 2.0f * mPrevious.sumMagSqr;
    // A first spike from 1.0 s to 1.2 s and a second that began at 1.3 s give a predicted end of
    // 1.5 s.
    swipe.endTime = mCurrent.startTime + (mPrevious.endTime - mPrevious.startTime);
    return true;
}
