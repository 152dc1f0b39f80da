#pragma once

// A value of an animal's variable table that moves toward a baseline at per-second rates (up
// from below, down from above) and never past it, with one saved baseline that an override or a
// tie replaces and a reset restores. Trust and energy are both kept this way.
class JVRBaselineDrift
{
public:
    // value and baseline are the table's own entries.
    JVRBaselineDrift(float& value, float& baseline, float upRate, float downRate)
        : mValue(value), mBaseline(baseline), mUpRate(upRate), mDownRate(downRate)
    {
    }

    // One frame: true when the value would have passed the baseline; it is then left where it
    // got to, for the caller to place on the baseline.
    bool drift(float seconds);
    // Saves the baseline unless one is saved already.
    void saveBaseline();
    // Saves the baseline (unless saved) and replaces it with value clamped to 0..1.
    void overrideBaseline(float value);
    // Restores a saved baseline.
    void restoreBaseline();

    float& value() { return mValue; }
    float& baseline() { return mBaseline; }
    float getBaseline() const { return mBaseline; }
    float getUpRate() const { return mUpRate; }
    float getDownRate() const { return mDownRate; }
    void setUpRate(float rate) { mUpRate = rate; }
    void setDownRate(float rate) { mDownRate = rate; }

private:
    float& mValue;
    float& mBaseline;
    float mUpRate;
    float mDownRate;
    // Negative: none saved.
    float mSavedBaseline = -1.0f;
};
