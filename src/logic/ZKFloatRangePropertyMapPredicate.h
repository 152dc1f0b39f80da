#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

// Passes when the float under the tested key lies within the bounds, both inclusive. A bound key
// that is set and present in the checked map overrides the stored bound. A map without the tested
// float fails, and so does every comparison with NaN.
class ZKFloatRangePropertyMapPredicate final : public IZKPropertyMapPredicate
{
public:
    ZKFloatRangePropertyMapPredicate(ZKPropertyKey const& key, ZKPropertyKey const& minimumKey,
                                     ZKPropertyKey const& maximumKey, float minimum, float maximum);

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mKey;
    ZKPropertyKey mMinimumKey;
    ZKPropertyKey mMaximumKey;
    float mMinimum;
    float mMaximum;
};
