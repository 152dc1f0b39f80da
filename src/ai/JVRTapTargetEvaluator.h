#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;

// Performance points next to where the player tapped.
class JVRTapTargetEvaluator final : public JVRInterestEvaluator
{
public:
    static constexpr float kNearbyDistanceSquared = 4.0f;
    explicit JVRTapTargetEvaluator(IZKInteractionManager& interactions) : mInteractions(interactions) {}
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
};
