#pragma once
#include "ai/JVRInterestEvaluator.h"

// Toys: what the player plays with, taps near, or moves; then by nearness.
class JVRSolicitPlayEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
