/*
 * Reads one bool from a property map reached through a perception record and leaves the testing to
 * the base. The Source function is fixed at compile time, so the two aliases at the end share this
 * code and differ only in the map they read.
 */
#pragma once
#include "logic/rules/ZKBoolComparison.h"
#include "logic/rules/ZKPerceptionInfoParameterSource.h"
#include "logic/rules/ZKPerceptionInfoValueComparison.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Tests the bool under "SourceKey" of the record's Source (see ZKPerceptionInfoParameterSource);
// an empty slot, a missing source or value reads false.
template <IZKPropertyMap const* (*Source)(ZKPerceptionInfo const&)>
class ZKPerceptionInfoBoolParameterComparison final : public ZKPerceptionInfoValueComparison<ZKBoolComparison>
{
public:
    // The description is moved into the base, so the key has to be read through mSlot, which the
    // base has already built, and not through the parameter.
    ZKPerceptionInfoBoolParameterComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                            ZKBoolComparison* test)
        : ZKPerceptionInfoValueComparison(std::move(description), test),
          mKey(mSlot.getDescription().getPropertyKey(kSourceKeyToken, ZKValueTestSettings::kNullKey))
    {
    }

private:
    // Returns true even without a record, so a missing value is tested as false instead of failing
    // the comparison: a test that expects false passes on an empty slot.
    bool read(ZKPerceptionInfo const* record, bool& value) override
    {
        IZKPropertyMap const* const source = record != nullptr ? Source(*record) : nullptr;
        value = source != nullptr && source->getBool(mKey, ZKValueTestSettings::kFalse);
        return true;
    }

    // A reference, not a copy: the key it refers to must stay alive and in place as long as this
    // comparison does.
    ZKPropertyKey const& mKey;
};

using ZKPerceptionInfoBoolPropertyComparison =
    ZKPerceptionInfoBoolParameterComparison<&ZKPerceptionInfoParameterSource::entity>;
using ZKPerceptionInfoBoolObjectParamComparison =
    ZKPerceptionInfoBoolParameterComparison<&ZKPerceptionInfoParameterSource::objectParameters>;
