#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IJVRInterestEvaluator;
class JVRInterestEvaluatorFactoryManager;

// The evaluator of each scored perception slot (0-22), null where a slot has none; destroys them
// through the manager.
class JVRInterestEvaluatorContainer
{
public:
    static constexpr unsigned int kNumSlots = 23;

    explicit JVRInterestEvaluatorContainer(JVRInterestEvaluatorFactoryManager const& manager)
        : mManager(manager), mEvaluators(kNumSlots, nullptr)
    {
    }
    virtual ~JVRInterestEvaluatorContainer();
    JVRInterestEvaluatorContainer(JVRInterestEvaluatorContainer const&) = delete;
    JVRInterestEvaluatorContainer& operator=(JVRInterestEvaluatorContainer const&) = delete;

    IJVRInterestEvaluator* get(unsigned int slot) const
    {
        return slot < kNumSlots ? mEvaluators[slot] : nullptr;
    }
    // Replaces (and destroys) the slot's evaluator.
    void set(unsigned int slot, IJVRInterestEvaluator* evaluator);

private:
    JVRInterestEvaluatorFactoryManager const& mManager;
    std::vector<IJVRInterestEvaluator*, ZKAllocator<IJVRInterestEvaluator*, static_cast<eAllocBucket>(46)>>
        mEvaluators;
};
