#pragma once
#include "ai/JVRInterestEvaluator.h"

// Scores by nearness alone.
class JVRDistanceEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
