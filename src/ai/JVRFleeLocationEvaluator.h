#pragma once
#include "ai/JVRInterestEvaluator.h"

// Far places, best on the far side of the animal from the point of interest.
class JVRFleeLocationEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
