/*
 * Fetches one named float from the record's object parameters for the base class, whose compare()
 * calls read() and passes the result to the float test it owns.
 */
#include "logic/rules/ZKPerceptionInfoObjectValueComparison.h"

#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

ZKPerceptionInfoObjectValueComparison::ZKPerceptionInfoObjectValueComparison(
    ZKURefCountedConstPtr<IZKPropertyMap> description, ZKFloatComparison* test)
    : ZKPerceptionInfoValueComparison(std::move(description), test),
      mKey(mSlot.getDescription().getPropertyKey(kVariableToTestToken, ZKPropertyConstant::kZeroPropertyKey))
{
}

bool ZKPerceptionInfoObjectValueComparison::read(ZKPerceptionInfo const* record, float& value)
{
    if (record == nullptr)
    {
        return false;
    }
    // Missing parameters still lead to true, so the float test runs on 0 instead of failing
    // outright as for an empty slot.
    value = record->objectParameters
                ? record->objectParameters->getFloat(mKey, ZKValueTestSettings::kZeroFloat)
                : 0.0f;
    return true;
}
