#pragma once
#include "core/math/IZKUTimekeeper.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKFloatActionValue.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropKeys.h"

// Sets one float field of the record in its slot (see ZKFloatActionValue): to the value as read,
// which is not kept within the bounds, or, added to the field ("AddValueToCurrent") or per second
// of frame time, to the sum kept within them. Without a variable table the constants hold. Does
// nothing on an empty slot.
template <float ZKPerceptionInfo::*Field> class ZKSetPerceptionInfoValueAction final : public IZKAction
{
public:
    ZKSetPerceptionInfoValueAction(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                   IZKUTimekeeper const& timekeeper)
        : mSlot(description), mTimekeeper(timekeeper), mTable(ZKVariableTableRef::read(*description)),
          mValue(*description, ZKValueTestSettings::kNullKey),
          mAdd(description->getBool(kAddValueToCurrentToken, ZKValueTestSettings::kFalse))
    {
    }

    void execute() override
    {
        ZKPerceptionInfo* const record = mSlot.get();
        if (record != nullptr)
        {
            float& field = record->*Field;
            field = mValue.apply(field, mAdd, mTimekeeper.getFrameDeltaInSeconds(), mTable.get());
        }
    }

private:
    ZKPerceptionInfoSlot mSlot;
    IZKUTimekeeper const& mTimekeeper;
    ZKVariableTableRef mTable;
    ZKFloatActionValue mValue;
    bool const& mAdd;
};

using ZKSetPerceptionInfoActivationCountAction =
    ZKSetPerceptionInfoValueAction<&ZKPerceptionInfo::activationCount>;
using ZKSetPerceptionInfoTimeSinceMouseOverAction =
    ZKSetPerceptionInfoValueAction<&ZKPerceptionInfo::timeSinceMouseOver>;
