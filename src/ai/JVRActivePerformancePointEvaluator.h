/*
 * Declares an evaluator that asks the interaction manager who holds a performance point.
 */
#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// The nearest performance point someone else performs at.
class JVRActivePerformancePointEvaluator final : public JVRInterestEvaluator
{
public:
    explicit JVRActivePerformancePointEvaluator(IZKInteractionManager& interactions)
        : mInteractions(interactions)
    {
    }
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    // Held by reference, so the manager must outlive the evaluator.
    IZKInteractionManager& mInteractions;
};
