#pragma once
#include "entity/IZKRayPickOutputFinder.h"
#include "entity/IZKRayPickOutputOperator.h"

#include <algorithm>
#include <vector>

// A ray-pick finder over a fixed list: the first of its picks, nearest first, that every operator
// accepts.
class PickList : public IZKRayPickOutputFinder
{
public:
    ZKRayPickOutput const* findRayPickOutput(Operators const& operators) const override
    {
        for (ZKRayPickOutput const& pick : picks)
            if (std::all_of(operators.begin(), operators.end(), [&](auto const* op) { return (*op)(pick); }))
                return &pick;
        return nullptr;
    }
    std::vector<ZKRayPickOutput> picks;
};
