/*
 * Defines the shared fallback values and reads the threshold settings and the clock for the value
 * tests.
 */
#include "logic/rules/ZKValueTestSettings.h"

#include "core/math/ZKUTimekeeper.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKPropertyKey const ZKValueTestSettings::kNullKey{};
ZKPropertyKey const ZKValueTestSettings::kDefaultBoolKey{ZKStringToken("DefaultBool")};
float const ZKValueTestSettings::kZeroFloat = 0.0f;
bool const ZKValueTestSettings::kFalse = false;
eArithmeticTestType const ZKValueTestSettings::kEqualTest = kTestEqual;

bool const& ZKValueTestSettings::thresholdMode(IZKPropertyMap const& description)
{
    // The fallback must be the static kFalse: a literal would bind to a temporary, and the
    // returned reference would dangle.
    return description.getBool(kThresholdTestToken, kFalse);
}

int ZKValueTestSettings::resetTime(IZKPropertyMap const& description)
{
    return description.getInt(kResetLastValueTimeToken, kDefaultResetTime);
}

int ZKValueTestSettings::now(ZKUTimekeeper const& timekeeper)
{
    // Narrowed to int to match the check times it is compared with in restartIfStale.
    return static_cast<int>(timekeeper.getGameTime());
}
