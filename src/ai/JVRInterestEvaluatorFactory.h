#pragma once
#include "ai/IJVRInterestEvaluatorFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "core/memory/ZKMemoryOperators.h"

// Makes evaluators of a kind that needs nothing.
template <class Evaluator> class JVRInterestEvaluatorFactory final : public IJVRInterestEvaluatorFactory
{
public:
    IJVRInterestEvaluator* create() override { return new (JVRAllocBuckets::kAI) Evaluator(); }
};
