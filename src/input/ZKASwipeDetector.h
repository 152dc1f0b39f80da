#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUStaticArray.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "input/IZKSwipeDetector.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;

// Finds swipes in the accelerometer samples. It keeps its own estimate of gravity (a remote held
// still), removes it from every sample and turns the rest so that gravity would point down -y;
// a spike is a run of samples whose x-y magnitude stays high, and every spike that ends after an
// earlier one closes a swipe with it. Nothing is allocated per sample.
class ZKASwipeDetector : public IZKSwipeDetector
{
public:
    // Thresholds come from "ThresholdSampleMagnitude" (0.4), "ThresholdSamplesToConfirm" (6) and
    // "ThresholdSamplesToReset" (4) when the map has them.
    ZKASwipeDetector(IIALInputState const& input, IZKUTimekeeper const& time,
                     ZKURefCountedConstPtr<IZKPropertyMap> const& config);

    void reset() override;
    void update(Swipes& swipes) override;
    bool predictSwipeInProgress(ZKASwipe& swipe) const override;

private:
    struct Spike
    {
        ZKUVector3 peakSample;
        float startTime = 0.0f;
        float endTime = 0.0f;
        float peakMagSqr = 0.0f;
        float sumMagSqr = 0.0f;
        int sampleCount = 0;
    };
    static constexpr std::size_t kHistorySize = 400;

    void resetSwipeDetectionData();
    void updateValidGravity(ZKUVector3 const& sample);
    void updateWithAccelEntry(ZKUVector3 const& sample, float time, Swipes& swipes);
    void lookForSpikeStart(ZKUVector3 const& sample, float time);
    void lookForSpikeEnd(ZKUVector3 const& sample, float time, Swipes& swipes);
    static float calcSampleMagSqr(ZKUVector3 const& sample);
    static float calcDotProduct(ZKUVector3 const& a, ZKUVector3 const& b);
    void outputSwipe(Swipes& swipes, float time) const;
    void fillSwipeWithCurrentData(ZKASwipe& swipe, float time) const;

    IIALInputState const& mInput;
    IZKUTimekeeper const& mTime;
    // A record of the corrected samples; no decision reads it back.
    ZKUStaticArray<ZKUVector3, kHistorySize> mHistory;
    int mWriteIndex = -1;
    float mPreviousUpdateTime = 0.0f;
    ZKUVector3 mValidGravity;
    ZKUVector3 mLastGravitySample;
    int mSteadyCount = 0;
    ZKUTransform mGravityCorrection;
    Spike mCandidate;
    Spike mCurrent;
    Spike mPrevious;
    bool mHasPrevious = false;
    int mQuietCount = 0;
    // 0: looking for a spike's start, 1: for its end.
    int mState = 0;
    int mConfirmCount = 0;
    float mThresholdSampleMagnitude = 0.4f;
    int mThresholdSamplesToConfirm = 6;
    int mThresholdSamplesToReset = 4;
};
