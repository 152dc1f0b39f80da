/*
 * Copies the recent list of whichever category's tag is current at the call.
 */
#include "logic/tasks/ZKARecentTaskProducer.h"

#include "logic/tasks/IZKTaskTagSource.h"
#include "logic/tasks/ZKARecentTasks.h"

void ZKARecentTaskProducer::produce(Items& items)
{
    items = mRecentTasks.getRecentTasksForCategory(mTagSource.getTag());
}
