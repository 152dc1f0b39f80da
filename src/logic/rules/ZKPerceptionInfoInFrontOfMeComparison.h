#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Whether the object in its slot lies in front of the animal, its in-front cosine above
// "TestValueFloat" (default 0), as "TestValueBool" (default true) expects. An empty slot reads
// not in front.
class ZKPerceptionInfoInFrontOfMeComparison final : public IZKComparison
{
public:
    explicit ZKPerceptionInfoInFrontOfMeComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mExpected(mSlot.getDescription().getBool(kTestValueBoolToken, kInFront)),
          mCosine(mSlot.getDescription().getFloat(kTestValueFloatToken, ZKValueTestSettings::kZeroFloat))
    {
    }

    bool compare() override
    {
        ZKPerceptionInfo const* const record = mSlot.get();
        return (record != nullptr && record->inFrontCosine > mCosine) == mExpected;
    }

private:
    static constexpr bool kInFront = true;

    ZKPerceptionInfoSlot mSlot;
    bool const& mExpected;
    float const& mCosine;
};
