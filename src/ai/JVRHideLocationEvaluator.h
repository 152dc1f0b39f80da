#pragma once
#include "ai/JVRInterestEvaluator.h"

class IZKInteractionManager;
class IZKUTimekeeper;

// Hide points away from the point of interest; one found occupied is refused for 20 s.
class JVRHideLocationEvaluator final : public JVRInterestEvaluator
{
public:
    JVRHideLocationEvaluator(IZKInteractionManager& interactions, IZKUTimekeeper const& time)
        : mInteractions(interactions), mTime(time)
    {
    }
    float detailedEvaluate(EvaluatorInfo& context) override;

private:
    IZKInteractionManager& mInteractions;
    IZKUTimekeeper const& mTime;
};
