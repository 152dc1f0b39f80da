#pragma once
#include "core/math/ZKUVector3.h"

// The remote's orientation from its accelerometer: the first samples of the state's life are
// settling noise, so the orientation follows the samples only from the eleventh on.
class ZKUInputOrientation
{
public:
    static constexpr int kSettlingSamples = 10;

    void addEntry(ZKUVector3 const& sample);
    ZKUVector3 const& getCurrentOrientation() const { return mCurrent; }

private:
    // Counts the sample; true once the settling samples are past (the streak starts again).
    bool updateStreakValues(int& count, int& streak);

    ZKUVector3 mCurrent;
    int mCount = 0;
    int mStreak = 0;
};
