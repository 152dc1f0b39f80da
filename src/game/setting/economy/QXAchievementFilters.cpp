/*
 * Builds five task producers once, in the constructor, and lets callers pick one by index. The
 * producers are built with this object as their tag source, so a category change needs no
 * rebuilding.
 */
#include "game/setting/economy/QXAchievementFilters.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/progress/ZKAStarsPredicate.h"
#include "logic/progress/ZKAUnlocksComparer.h"
#include "logic/tasks/ZKATaskProducerBuilder.h"

QXAchievementFilters::QXAchievementFilters(IZKTaskSource const& tasks, ZKARecentTasks& recent,
                                           ZKAUnlockManager const& unlocks)
{
    ZKATaskProducerBuilder const builder(tasks, recent, ZKIdentifier(ZKStringToken("Achievement")), *this);
    // The slot numbers are the filter numbers callers pass to getAchievements, so reordering these
    // lines changes what a filter shows.
    mProducers[0].reset(builder.createProducer());
    mProducers[1].reset(builder.createRecentProducer());
    mProducers[2].reset(builder.createFilteredProducer(new (kAllocBucketGeneral) ZKAStarsPredicate()));
    mProducers[3].reset(builder.createNullProducer());
    mProducers[4].reset(builder.createSortedProducer(new (kAllocBucketGeneral) ZKAUnlocksComparer(unlocks)));
}

void QXAchievementFilters::getAchievements(unsigned int filter, IZKProducer<IZKAGameTask>::Items& out) const
{
    // An empty slot is treated like an index out of range.
    if (filter < kFilterCount && mProducers[filter])
    {
        mProducers[filter]->produce(out);
    }
}
