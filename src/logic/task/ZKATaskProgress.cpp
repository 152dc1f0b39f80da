/*
 * Computes a task's progress by handing it the held data sources.
 */
#include "logic/task/ZKATaskProgress.h"

#include "logic/task/IZKAGameTask.h"

float ZKATaskProgress::getProgressForTask(IZKAGameTask const& task) const
{
    return task.calculateProgress(mDataSources);
}
