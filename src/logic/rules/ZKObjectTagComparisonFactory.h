#pragma once
#include "logic/rules/IZKComparisonFactory.h"

// Builds an object-tag test over the perception container of the description's entity: slot
// "PerceptionInfoType" (default None), tag named by "VariableToTest" (default "zero"), expected
// value under the tag's own key (default false). Without a live entity or container nothing is built.
class ZKObjectTagComparisonFactory final : public IZKComparisonFactory
{
public:
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
};
