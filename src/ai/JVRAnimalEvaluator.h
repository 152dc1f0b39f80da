#pragma once
#include "ai/JVRInterestEvaluator.h"

// Other animals by nearness, with a little noise for the far ones.
class JVRAnimalEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
