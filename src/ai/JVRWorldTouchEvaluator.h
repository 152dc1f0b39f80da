#pragma once
#include "ai/JVRInterestEvaluator.h"

// A touched place holds the animal while its touches count.
class JVRWorldTouchEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
