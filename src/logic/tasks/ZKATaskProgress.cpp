/*
 * Has the task work out its progress from the stored data sources.
 */
#include "logic/tasks/ZKATaskProgress.h"

#include "logic/tasks/IZKAGameTask.h"

float ZKATaskProgress::getProgressForTask(IZKAGameTask const& task) const
{
    return task.calculateProgress(mDataSources);
}
