/*
 * Pairs a tracker, held by reference and so required to outlive the comparison, with a float test
 * that the comparison deletes.
 */
#pragma once
#include "logic/rules/IZKComparison.h"

class JVRHandFeedingTracker;
class ZKFloatComparison;

// Tests the number of animals fed by hand with a float test (owned).
class JVRNumberOfAnimalsHandFeedingComparison final : public IZKComparison
{
public:
    JVRNumberOfAnimalsHandFeedingComparison(JVRHandFeedingTracker const& tracker, ZKFloatComparison* test)
        : mTracker(tracker), mpTest(test)
    {
    }
    ~JVRNumberOfAnimalsHandFeedingComparison() override;
    // Copying is ruled out because both copies would delete the same test.
    JVRNumberOfAnimalsHandFeedingComparison(JVRNumberOfAnimalsHandFeedingComparison const&) = delete;
    JVRNumberOfAnimalsHandFeedingComparison&
    operator=(JVRNumberOfAnimalsHandFeedingComparison const&) = delete;

    bool compare() override;

private:
    float mLastValue = 0.0f;
    JVRHandFeedingTracker const& mTracker;
    ZKFloatComparison* mpTest;
};
