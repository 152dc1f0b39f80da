/*
 * Each create call allocates a new evaluator from the AI bucket and passes it the interaction
 * manager that the factory was given.
 */
#pragma once
#include "ai/IJVRInterestEvaluatorFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "core/memory/ZKMemoryOperators.h"

class IZKInteractionManager;

// Makes evaluators of a kind that asks the setting's interactions.
template <class Evaluator>
class JVRInterestEvaluatorInteractionFactory final : public IJVRInterestEvaluatorFactory
{
public:
    explicit JVRInterestEvaluatorInteractionFactory(IZKInteractionManager& interactions)
        : mInteractions(interactions)
    {
    }
    IJVRInterestEvaluator* create() override { return new (JVRAllocBuckets::kAI) Evaluator(mInteractions); }

private:
    // Borrowed, not owned: the manager has to outlive this factory.
    IZKInteractionManager& mInteractions;
};
