#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// Sleeping places: the one the animal uses, never one another uses, then by nearness.
class JVRSleepLocationEvaluator final : public JVRInterestEvaluator
{
public:
    explicit JVRSleepLocationEvaluator(IZKInteractionManager& interactions) : mInteractions(interactions) {}
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
};
