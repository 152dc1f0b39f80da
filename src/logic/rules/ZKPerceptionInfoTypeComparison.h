#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Whether the record in its slot was made for the role "PerceptionInfoTestType" (default None), as
// "TestValueBool" (default false) expects; an empty slot fails.
class ZKPerceptionInfoTypeComparison final : public IZKComparison
{
public:
    explicit ZKPerceptionInfoTypeComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)), mType(mSlot.getDescription().getPropertyConst<ePerceptionInfoTypes>(
                                             kPerceptionInfoTestTypeToken, kNoType)),
          mExpected(mSlot.getDescription().getBool(kTestValueBoolToken, ZKValueTestSettings::kFalse))
    {
    }

    bool compare() override
    {
        ZKPerceptionInfo const* const record = mSlot.get();
        return record != nullptr && (record->type == mType) == mExpected;
    }

private:
    static constexpr ePerceptionInfoTypes kNoType = ePerceptionInfo_None;

    ZKPerceptionInfoSlot mSlot;
    ePerceptionInfoTypes const& mType;
    bool const& mExpected;
};
