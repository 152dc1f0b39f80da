#pragma once
#include "entity/ZKExtraDataLookUp.h"
#include "logic/statemachine/IZKStateTransitionFactory.h"

class IZKComparisonFactoryManager;

// A transition to "OutStateID" on the comparison of "Condition" (or the extra data's entry named by
// "ConditionReference"); none without a comparison.
class ZKStateTransitionFactory final : public IZKStateTransitionFactory
{
public:
    explicit ZKStateTransitionFactory(IZKComparisonFactoryManager& comparisons);

    IZKStateTransition* createTransition(ZKURefCountedPtr<IZKPropertyMap> map,
                                         ZKURefCountedPtr<IZKPropertyMap> extraData) override;

private:
    IZKComparisonFactoryManager& mComparisons;
    ZKExtraDataLookUp mConditionLookUp;
};
