#pragma once
#include "ai/JVRInterestEvaluator.h"

// Pace points that suit the animal's trust; one just left recovers over 15 s.
class JVRPacePointEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
