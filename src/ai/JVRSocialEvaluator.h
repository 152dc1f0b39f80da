#pragma once
#include "ai/JVRInterestEvaluator.h"

// Others behind the animal, while their time lasts.
class JVRSocialEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
