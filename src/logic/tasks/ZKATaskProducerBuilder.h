#pragma once
#include "logic/ZKProducerBuilder.h"
#include "logic/tasks/IZKAGameTask.h"

class IZKTaskSource;
class IZKTaskTagSource;
class ZKARecentTasks;

// Builds the task lists of the achievement and challenge screens: the tasks carrying the fixed tag
// and the tag source's current tag, filtered or sorted, or the category's recent tasks. What it
// builds is owned by the caller; the sources must outlive it.
class ZKATaskProducerBuilder : public ZKProducerBuilder<ZKATaskProducerBuilder, IZKAGameTask>
{
public:
    ZKATaskProducerBuilder(IZKTaskSource const& taskSource, ZKARecentTasks& recentTasks,
                           ZKIdentifier const& tag, IZKTaskTagSource const& tagSource)
        : mTaskSource(taskSource), mRecentTasks(recentTasks), mTag(tag), mTagSource(tagSource)
    {
    }

    IZKProducer<IZKAGameTask>* createProducer() const;
    IZKProducer<IZKAGameTask>* createRecentProducer() const;

private:
    IZKTaskSource const& mTaskSource;
    ZKARecentTasks& mRecentTasks;
    ZKIdentifier mTag;
    IZKTaskTagSource const& mTagSource;
};
