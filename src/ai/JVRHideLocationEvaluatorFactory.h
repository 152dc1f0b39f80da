#pragma once
#include "ai/IJVRInterestEvaluatorFactory.h"

class IZKInteractionManager;
class IZKUTimekeeper;

// Makes hide-location evaluators over the setting's interactions and the game clock.
class JVRHideLocationEvaluatorFactory final : public IJVRInterestEvaluatorFactory
{
public:
    JVRHideLocationEvaluatorFactory(IZKInteractionManager& interactions, IZKUTimekeeper const& time)
        : mInteractions(interactions), mTime(time)
    {
    }
    IJVRInterestEvaluator* create() override;

private:
    IZKInteractionManager& mInteractions;
    IZKUTimekeeper const& mTime;
};
