#pragma once
#include "logic/rules/IZKComparison.h"

// A dice roll at each check: a draw of 0 to 98 below the chance in percent, compared unsigned, so
// 0 never passes, 99 or more always does, and so does a negative chance.
class ZKRandomChanceComparison final : public IZKComparison
{
public:
    explicit ZKRandomChanceComparison(int percent) : mPercent(percent) {}

    bool compare() override;

private:
    int mPercent;
};
