#pragma once
#include "logic/rules/IZKComparison.h"

// A test that always passes.
class ZKAlwaysTrueComparison final : public IZKComparison
{
public:
    bool compare() override { return true; }
};
