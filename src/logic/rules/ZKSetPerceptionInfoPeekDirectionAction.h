#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "property/keys/ZKPropKeys.h"

// Makes the hide point in its slot peek in "Direction" (default None); does nothing on an empty
// slot.
class ZKSetPerceptionInfoPeekDirectionAction final : public IZKAction
{
public:
    explicit ZKSetPerceptionInfoPeekDirectionAction(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mDirection(mSlot.getDescription().getPropertyConst<eZKDirection>(kDirectionToken, kNoDirection))
    {
    }

    void execute() override
    {
        if (ZKPerceptionInfo* const record = mSlot.get())
        {
            record->peekDirection = mDirection;
        }
    }

private:
    static constexpr eZKDirection kNoDirection = kDirectionNone;

    ZKPerceptionInfoSlot mSlot;
    eZKDirection const& mDirection;
};
