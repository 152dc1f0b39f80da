#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

// Passes when the bool under the tested key (false when absent) is the expected one.
class ZKBoolTestPropertyMapPredicate final : public IZKPropertyMapPredicate
{
public:
    ZKBoolTestPropertyMapPredicate(ZKPropertyKey const& key, bool expected) : mKey(key), mExpected(expected)
    {
    }

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mKey;
    bool mExpected;
};
