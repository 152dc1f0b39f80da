/*
 * Owns one evaluator per slot and hands each back to the manager for destruction, so the manager
 * must outlive the container.
 */
#include "ai/JVRInterestEvaluatorContainer.h"

#include "ai/JVRInterestEvaluatorFactoryManager.h"

JVRInterestEvaluatorContainer::~JVRInterestEvaluatorContainer()
{
    for (IJVRInterestEvaluator* const evaluator : mEvaluators)
    {
        mManager.destroy(evaluator);
    }
}

void JVRInterestEvaluatorContainer::set(unsigned int slot, IJVRInterestEvaluator* evaluator)
{
    // Ownership passes with the call, so an evaluator for an invalid slot is destroyed, not
    // returned.
    if (slot >= kNumSlots)
    {
        mManager.destroy(evaluator);
        return;
    }
    mManager.destroy(mEvaluators[slot]);
    mEvaluators[slot] = evaluator;
}
