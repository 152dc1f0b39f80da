#pragma once
#include "logic/rules/IZKComparisonActionContainerBuilderFactory.h"

class IZKActionFactoryManager;
class IZKComparisonFactoryManager;
class IZKErrorHandler;

// The program's one maker of test-to-action container builders: behaviour states, attention-event
// reactions and the engine's action maps all build through it.
class JVRComparisonActionContainerBuilderFactory final : public IZKComparisonActionContainerBuilderFactory
{
public:
    JVRComparisonActionContainerBuilderFactory(IZKComparisonFactoryManager& comparisons,
                                               IZKActionFactoryManager& actions, IZKErrorHandler& errors)
        : mActions(actions), mComparisons(comparisons), mErrors(errors)
    {
    }

    IZKComparisonActionContainerBuilder* create() override;
    void destroy(IZKComparisonActionContainerBuilder& builder) override;

private:
    IZKActionFactoryManager& mActions;
    IZKComparisonFactoryManager& mComparisons;
    IZKErrorHandler& mErrors;
};
