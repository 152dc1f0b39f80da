#pragma once
#include "entity/ZKPerceptionInfo.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"

// Whether the object in its slot is attached to this animal (or, with "AttachedToAnotherAnimal",
// to another), as "TestValueBool" (default false) expects. An empty slot reads not attached.
class ZKPerceptionInfoAttachedComparison final : public IZKComparison
{
public:
    explicit ZKPerceptionInfoAttachedComparison(ZKURefCountedConstPtr<IZKPropertyMap> description)
        : mSlot(std::move(description)),
          mExpected(mSlot.getDescription().getBool(kTestValueBoolToken, ZKValueTestSettings::kFalse)),
          mToAnother(
              mSlot.getDescription().getBool(kAttachedToAnotherAnimalToken, ZKValueTestSettings::kFalse))
    {
    }

    bool compare() override
    {
        ZKPerceptionInfo const* const record = mSlot.get();
        bool const attached =
            record != nullptr && (mToAnother ? record->attachedToAnotherAnimal : record->attachedToMe);
        return attached == mExpected;
    }

private:
    ZKPerceptionInfoSlot mSlot;
    bool const& mExpected;
    bool const& mToAnother;
};
