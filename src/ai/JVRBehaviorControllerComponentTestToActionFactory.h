#pragma once
#include "logic/rules/IZKResettableActionFactory.h"

class IZKComparisonActionContainerBuilderFactory;
class IZKComparisonActionContainerFactory;
class IZKErrorHandler;

// Builds the test-to-action components of behaviour states from their descriptions: the
// "ComparisonActionPairs" (required) built through a builder into one container, "Exclusive" or
// not, for the description's "TransientEntityHandle" and "VariableTable".
class JVRBehaviorControllerComponentTestToActionFactory final : public IZKResettableActionFactory
{
public:
    JVRBehaviorControllerComponentTestToActionFactory(IZKComparisonActionContainerBuilderFactory& builders,
                                                      IZKComparisonActionContainerFactory& containers,
                                                      IZKErrorHandler& errors)
        : mBuilders(builders), mContainers(containers), mErrors(errors)
    {
    }

    // A description without a variable table or pairs, or whose pairs build nothing, gives a
    // component over an empty container, reported.
    IZKResettableAction* create(ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    // The container, or null (reported).
    IZKResettableAction* build(ZKURefCountedPtr<IZKPropertyMap> const& description);

    IZKComparisonActionContainerBuilderFactory& mBuilders;
    IZKComparisonActionContainerFactory& mContainers;
    IZKErrorHandler& mErrors;
};
