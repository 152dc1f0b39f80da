#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/IZKPropertyMapPredicate.h"
#include "property/keys/ZKPropertyKey.h"

// Whether the entity a map's property refers to carries a build tag: the expected result when its
// "BuildingTags" list the tag, the opposite otherwise (no such property, the entity is gone, no
// tags, the tag not listed).
class QXEntityMatchesBuildTagPredicate final : public IZKPropertyMapPredicate
{
public:
    QXEntityMatchesBuildTagPredicate(ZKPropertyKey const& entityKey, ZKStringToken tag, bool expected);

    bool check(IZKPropertyMap& map) override;

private:
    ZKPropertyKey mEntityKey;
    ZKStringToken mTag;
    bool mExpected;
};
