#pragma once
#include "ai/JVRInterestEvaluator.h"

// Something flying at the animal fast, by nearness.
class JVRIncomingObjectEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
