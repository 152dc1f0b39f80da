#pragma once
#include "ai/JVRInterestEvaluator.h"

// Whatever is worth a look in front of the animal; never above 1.
class JVRAmbientEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
