#pragma once

class IJVRInterestEvaluator;

// Makes the evaluators of one kind.
class IJVRInterestEvaluatorFactory
{
public:
    virtual ~IJVRInterestEvaluatorFactory() = default;
    // A new evaluator the caller owns; null without memory.
    virtual IJVRInterestEvaluator* create() = 0;
};
