#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class ZKUTimekeeper;

// Builds a random countdown over the description's variable table: bounds named by "MinTime" and
// "MaxTime" (default "zero"), "IgnoreInitialMinTime" (default false), "TestValueBool" (default true).
class ZKRandomCountdownComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKRandomCountdownComparisonFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTimekeeper;
};
