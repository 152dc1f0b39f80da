/*
 * Makes a high score table from the score data of the task with the given ID; for an unknown task
 * the data stays as constructed.
 */
#include "logic/task/ZKAHighScoreTableFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/task/IZKTaskSource.h"
#include "logic/task/ZKAHighScoreTable.h"

ZKAHighScoreTable* ZKAHighScoreTableFactory::createTable(ZKIdentifier const& taskId) const
{
    ZKGameTaskScoreData scoreData;
    if (IZKAGameTask const* const task = mTaskSource.findTaskByID(taskId))
    {
        task->getScoreData(scoreData);
    }
    return new (kAllocBucketGeneral) ZKAHighScoreTable(scoreData, mErrors);
}
