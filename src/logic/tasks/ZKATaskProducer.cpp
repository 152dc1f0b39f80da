/*
 * Collects tasks by two tags, one fixed and one asked for at each call.
 */
#include "logic/tasks/ZKATaskProducer.h"

#include "logic/tasks/IZKTaskSource.h"
#include "logic/tasks/IZKTaskTagSource.h"

ZKATaskProducer::ZKATaskProducer(IZKTaskSource const& taskSource, ZKIdentifier const& tag,
                                 IZKTaskTagSource const& tagSource)
    : mTags{tag, ZKIdentifier()}, mTaskSource(taskSource), mTagSource(tagSource)
{
}

void ZKATaskProducer::produce(Items& items)
{
    // The constructor already made this slot, so the index is valid.
    mTags[1] = mTagSource.getTag();
    mTaskSource.getTasksWithMatchingTags(mTags, items);
}
