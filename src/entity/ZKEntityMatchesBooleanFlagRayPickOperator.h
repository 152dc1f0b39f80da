#pragma once
#include "property/keys/ZKPropertyKey.h"

#include <utility>

struct ZKRayPickOutput;

// A ray-pick filter: accepts a pick whose entity's bool under the key is the wanted value. An
// entity without the key, or a pick whose entity is gone, never matches.
class ZKEntityMatchesBooleanFlagRayPickOperator
{
public:
    ZKEntityMatchesBooleanFlagRayPickOperator(ZKPropertyKey key, bool wanted)
        : mKey(std::move(key)), mWanted(wanted)
    {
    }
    bool operator()(ZKRayPickOutput const& output) const;

private:
    ZKPropertyKey mKey;
    bool mWanted;
};
