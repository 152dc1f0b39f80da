#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class ZKUTimekeeper;

// Builds a dynamic string comparison of "VariableToTest" (default "zero") against
// "TestValueString", with "NotEqualTest", "ThresholdTest" and "ResetLastValueTime". Without a
// variable table nothing is built.
class ZKDynamicStringComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKDynamicStringComparisonFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTimekeeper;
};
