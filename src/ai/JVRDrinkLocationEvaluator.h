#pragma once
#include "ai/JVRInterestEvaluator.h"

// Drinking places by nearness, with a little noise for the far ones.
class JVRDrinkLocationEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
