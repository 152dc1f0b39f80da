#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

// Passes when the checked map holds a property under the tested key.
class ZKHasPropertyPredicate final : public IZKPropertyMapPredicate
{
public:
    explicit ZKHasPropertyPredicate(ZKPropertyKey const& key) : mKey(key) {}

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mKey;
};
