#pragma once
#include "logic/rules/ZKComparisonGroup.h"

// True while every member is: members after the first false one are not asked (so their latches
// keep). An empty group is true.
class ZKAndGroup final : public ZKComparisonGroup
{
public:
    using ZKComparisonGroup::ZKComparisonGroup;
    bool compare() override;
};
