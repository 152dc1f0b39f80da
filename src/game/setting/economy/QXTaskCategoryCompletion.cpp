/*
 * Queries the task source with the "Achievement" tag and the category together on every call, then
 * counts the complete tasks among the results; nothing is cached.
 */
#include "game/setting/economy/QXTaskCategoryCompletion.h"

#include "logic/tasks/IZKTaskSource.h"

void QXTaskCategoryCompletion::getCompletion(ZKIdentifier const& category, unsigned int& total,
                                             unsigned int& complete) const
{
    IZKAGameTask::Tags const tags{ZKIdentifier(ZKStringToken("Achievement")), category};
    IZKAGameTask::Tasks tasks;
    mTasks.getTasksWithMatchingTags(tags, tasks);
    total = static_cast<unsigned int>(tasks.size());
    // Both outputs are overwritten, so no matching task gives 0 of 0.
    complete = 0;
    for (IZKAGameTask const* task : tasks)
    {
        complete += task->isComplete() ? 1u : 0u;
    }
}
