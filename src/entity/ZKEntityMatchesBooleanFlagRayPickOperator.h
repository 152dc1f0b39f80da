#pragma once
#include "entity/IZKRayPickOutputOperator.h"
#include "property/keys/ZKPropertyKey.h"

#include <utility>

// A ray-pick filter: accepts a pick whose entity's bool under the key is the wanted value. An
// entity without the key, or a pick whose entity is gone, never matches.
class ZKEntityMatchesBooleanFlagRayPickOperator : public IZKRayPickOutputOperator
{
public:
    ZKEntityMatchesBooleanFlagRayPickOperator(ZKPropertyKey key, bool wanted)
        : mKey(std::move(key)), mWanted(wanted)
    {
    }
    bool operator()(ZKRayPickOutput const& output) const override;

private:
    ZKPropertyKey mKey;
    bool mWanted;
};
