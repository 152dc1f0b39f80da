#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// Performance points to use: the one held while it stays available, else free ones not used for a minute.
class JVRPerformancePointEvaluator final : public JVRInterestEvaluator
{
public:
    explicit JVRPerformancePointEvaluator(IZKInteractionManager& interactions) : mInteractions(interactions)
    {
    }
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
    // Shared by every record the evaluator scores.
    bool mHolding = false;
};
