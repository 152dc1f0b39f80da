#pragma once
#include "logic/IZKProducer.h"
#include "logic/tasks/IZKAGameTask.h"

class IZKTaskSource;
class IZKTaskTagSource;

// Appends, in task order, every task carrying both its fixed tag and the tag source's tag of the
// moment; what the list held stays in front.
class ZKATaskProducer final : public IZKProducer<IZKAGameTask>
{
public:
    ZKATaskProducer(IZKTaskSource const& taskSource, ZKIdentifier const& tag,
                    IZKTaskTagSource const& tagSource);

    void produce(Items& items) override;

private:
    // The fixed tag, then the slot for the current tag.
    IZKAGameTask::Tags mTags;
    IZKTaskSource const& mTaskSource;
    IZKTaskTagSource const& mTagSource;
};
