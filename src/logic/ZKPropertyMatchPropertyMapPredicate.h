#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

class ZKPropertyValue;

// Compares the checked map's value under the tested key with an expected value (a missing value is
// not equal) and passes when the outcome is the expected one.
class ZKPropertyMatchPropertyMapPredicate final : public IZKPropertyMapPredicate
{
public:
    // Takes ownership of expected, which must not be null.
    ZKPropertyMatchPropertyMapPredicate(ZKPropertyKey const& key, ZKPropertyValue* expected, bool outcome);
    ZKPropertyMatchPropertyMapPredicate(ZKPropertyMatchPropertyMapPredicate const&) = delete;
    ZKPropertyMatchPropertyMapPredicate& operator=(ZKPropertyMatchPropertyMapPredicate const&) = delete;
    ~ZKPropertyMatchPropertyMapPredicate() override;

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mKey;
    ZKPropertyValue* mpExpected;
    bool mOutcome;
};
