#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

// Compares the checked map's values under two keys (both missing counts as equal, one missing as
// not equal) and passes when the outcome is the expected one.
class ZKMatchTwoPropertiesPredicate final : public IZKPropertyMapPredicate
{
public:
    ZKMatchTwoPropertiesPredicate(ZKPropertyKey const& first, ZKPropertyKey const& second, bool outcome)
        : mFirst(first), mSecond(second), mOutcome(outcome)
    {
    }

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mFirst;
    ZKPropertyKey mSecond;
    bool mOutcome;
};
