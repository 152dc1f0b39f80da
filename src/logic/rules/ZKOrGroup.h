#pragma once
#include "logic/rules/ZKComparisonGroup.h"

// True when a member is: members after the first true one are not asked. An empty group is true.
class ZKOrGroup final : public ZKComparisonGroup
{
public:
    using ZKComparisonGroup::ZKComparisonGroup;
    bool compare() override;
};
