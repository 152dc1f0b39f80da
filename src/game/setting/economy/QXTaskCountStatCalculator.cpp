/*
 * Prints a tag's task count as a decimal number.
 */
#include "game/setting/economy/QXTaskCountStatCalculator.h"

#include "core/string/ZKString.h"
#include "logic/tasks/IZKTaskSource.h"

void QXTaskCountStatCalculator::outputStatText(ZKString& text)
{
    // Only -1 means not yet counted; a count of 0 is kept too.
    if (mResult < 0)
    {
        IZKAGameTask::Tasks tasks;
        mTasks.getTasksWithMatchingTag(mTag, tasks);
        mResult = static_cast<int>(tasks.size());
    }
    text.printf("%d", mResult);
}
