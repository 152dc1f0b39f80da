#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// Performance points that satisfy the top need, while free.
class JVRNeedSatisfierEvaluator final : public JVRInterestEvaluator
{
public:
    explicit JVRNeedSatisfierEvaluator(IZKInteractionManager& interactions) : mInteractions(interactions) {}
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
};
