#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// Food: what the animal holds first, never what another uses, then by nearness.
class JVRReachableLocationNoOtherInteractionEvaluator final : public JVRInterestEvaluator
{
public:
    explicit JVRReachableLocationNoOtherInteractionEvaluator(IZKInteractionManager& interactions)
        : mInteractions(interactions)
    {
    }
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
};
