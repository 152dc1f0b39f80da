/*
 * Builds a high-score table from the score data of the task with the given id, or from untouched
 * default data when none has it.
 */
#include "logic/tasks/ZKAHighScoreTableFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/tasks/IZKTaskSource.h"
#include "logic/tasks/ZKAHighScoreTable.h"

ZKAHighScoreTable* ZKAHighScoreTableFactory::createTable(ZKIdentifier const& taskId) const
{
    ZKGameTaskScoreData scoreData;
    if (IZKAGameTask const* const task = mTaskSource.findTaskByID(taskId))
    {
        task->getScoreData(scoreData);
    }
    return new (kAllocBucketGeneral) ZKAHighScoreTable(scoreData, mErrors);
}
