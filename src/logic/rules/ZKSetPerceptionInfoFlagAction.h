#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Writes "VarValueBool" (default false) into the record in its slot through Write; does nothing
// on an empty slot.
template <void (*Write)(ZKPerceptionInfo&, bool)> class ZKSetPerceptionInfoFlagAction final : public IZKAction
{
public:
    explicit ZKSetPerceptionInfoFlagAction(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mValue(mSlot.getDescription().getBool(kVarValueBoolToken, ZKValueTestSettings::kFalse))
    {
    }

    void execute() override
    {
        if (ZKPerceptionInfo* const record = mSlot.get())
        {
            Write(*record, mValue);
        }
    }

private:
    ZKPerceptionInfoSlot mSlot;
    bool const& mValue;
};

namespace ZKPerceptionInfoFlagWrites
{
// Engaging or disengaging stamps the time of the change.
inline void engaged(ZKPerceptionInfo& record, bool value)
{
    record.setEngagedByMe(value);
}
inline void incoming(ZKPerceptionInfo& record, bool value)
{
    record.incoming = value;
}
} // namespace ZKPerceptionInfoFlagWrites

using ZKSetPerceptionInfoEngagedAction = ZKSetPerceptionInfoFlagAction<&ZKPerceptionInfoFlagWrites::engaged>;
using ZKSetPerceptionInfoIncomingObjectAction =
    ZKSetPerceptionInfoFlagAction<&ZKPerceptionInfoFlagWrites::incoming>;
