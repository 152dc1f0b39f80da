#pragma once
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKFloatComparisonFactory.h"

class JVRHandFeedingTracker;

// Builds "NumberOfAnimalsHandFeedingComparison": the float test of the description (the float
// comparisons' keys) on the number of animals fed by hand.
class JVRNumberOfAnimalsHandFeedingComparisonFactory final : public IZKComparisonFactory
{
public:
    JVRNumberOfAnimalsHandFeedingComparisonFactory(ZKUTimekeeper const& timekeeper,
                                                   JVRHandFeedingTracker const& tracker)
        : mFloats(timekeeper), mTracker(tracker)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKFloatComparisonFactory mFloats;
    JVRHandFeedingTracker const& mTracker;
};
