#pragma once
#include "logic/IZKPredicate.h"
#include "logic/tasks/IZKAGameTask.h"

// Keeps the tasks that award stars.
class ZKAStarsPredicate final : public IZKPredicate<IZKAGameTask>
{
public:
    bool check(IZKAGameTask const& task) const override;
};
