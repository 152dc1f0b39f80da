/*
 * Accepts tasks whose UI data reports a non-zero star total.
 */
#include "logic/economy/ZKAStarsPredicate.h"

#include "logic/task/ZKGameTaskUIData.h"

bool ZKAStarsPredicate::check(IZKAGameTask const& task) const
{
    ZKGameTaskUIData data;
    task.getUIData(data);
    return data.starsTotal != 0;
}
