#pragma once
#include "logic/IZKProducer.h"
#include "logic/tasks/IZKAGameTask.h"

class IZKTaskTagSource;
class ZKARecentTasks;

// The recent tasks of the tag source's category of the moment, most recent first, in place of what
// the list held.
class ZKARecentTaskProducer final : public IZKProducer<IZKAGameTask>
{
public:
    ZKARecentTaskProducer(ZKARecentTasks& recentTasks, IZKTaskTagSource const& tagSource)
        : mRecentTasks(recentTasks), mTagSource(tagSource)
    {
    }

    void produce(Items& items) override;

private:
    ZKARecentTasks& mRecentTasks;
    IZKTaskTagSource const& mTagSource;
};
