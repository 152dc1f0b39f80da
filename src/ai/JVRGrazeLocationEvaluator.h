#pragma once
#include "ai/JVRInterestEvaluator.h"

// Graze patches: near ones above 1, more the longer the animal grazes; a left patch rests 10 s.
class JVRGrazeLocationEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
};
