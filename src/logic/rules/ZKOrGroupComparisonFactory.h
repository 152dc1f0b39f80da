/*
 * Specialises the group factory for groups that need one true member; construction is inherited
 * and makeGroup supplies the type.
 */
#pragma once
#include "logic/rules/ZKComparisonGroupFactory.h"

class ZKOrGroupComparisonFactory final : public ZKComparisonGroupFactory
{
public:
    using ZKComparisonGroupFactory::ZKComparisonGroupFactory;

protected:
    IZKComparison* makeGroup(ZKComparisonGroup::Members members) const override;
};
