/*
 * Binds the wanted direction at construction and looks up the record afresh at each check to
 * compare the two.
 */
#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "property/keys/ZKPropKeys.h"

// Whether the hide point in its slot peeks in "Direction" (default None); an empty slot fails.
class ZKPerceptionInfoPeekDirectionComparison final : public IZKComparison
{
public:
    explicit ZKPerceptionInfoPeekDirectionComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mDirection(mSlot.getDescription().getPropertyConst<eZKDirection>(kDirectionToken, kNoDirection))
    {
    }

    bool compare() override
    {
        ZKPerceptionInfo const* const record = mSlot.get();
        // The null check comes first, so an empty slot fails even when the wanted direction is the
        // default None.
        return record != nullptr && record->peekDirection == mDirection;
    }

private:
    static constexpr eZKDirection kNoDirection = kDirectionNone;

    // Must stay declared before mDirection: members are initialised in this order, and mDirection
    // reads the description that mSlot took over.
    ZKPerceptionInfoSlot mSlot;
    eZKDirection const& mDirection;
};
