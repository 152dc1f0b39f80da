#pragma once
#include "core/math/IZKUTimekeeper.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

// Stamps the time since start-up as the hide point's evaluation time; does nothing on an empty
// slot.
class ZKSetPerceptionInfoHidePointEvalTimeAction final : public IZKAction
{
public:
    ZKSetPerceptionInfoHidePointEvalTimeAction(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                               IZKUTimekeeper const& timekeeper)
        : mSlot(std::move(description)), mTimekeeper(timekeeper)
    {
    }

    void execute() override
    {
        if (ZKPerceptionInfo* const record = mSlot.get())
        {
            record->hidePointEvalTime = mTimekeeper.getTimeSinceStartup();
        }
    }

private:
    ZKPerceptionInfoSlot mSlot;
    IZKUTimekeeper const& mTimekeeper;
};
