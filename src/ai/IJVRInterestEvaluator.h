#pragma once

struct EvaluatorInfo;

// Scores one perception record for one slot: 0 is no interest, usually up to 1.
class IJVRInterestEvaluator
{
public:
    virtual ~IJVRInterestEvaluator() = default;
    virtual float evaluate(EvaluatorInfo& context) = 0;
    virtual float detailedEvaluate(EvaluatorInfo& context) = 0;
};
