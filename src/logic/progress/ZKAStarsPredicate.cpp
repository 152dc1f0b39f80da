/*
 * Passes a task when its UI data shows a star total other than zero.
 */
#include "logic/progress/ZKAStarsPredicate.h"

#include "logic/tasks/ZKGameTaskUIData.h"

bool ZKAStarsPredicate::check(IZKAGameTask const& task) const
{
    ZKGameTaskUIData data;
    task.getUIData(data);
    return data.starsTotal != 0;
}
