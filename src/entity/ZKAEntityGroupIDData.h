#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"

#include <vector>

// What an entity-group identifier stands for: the names of the entity descriptions in the group.
// The game derives richer data from it.
class ZKAEntityGroupIDData
{
public:
    static constexpr eAllocBucket kAllocBucketDescriptions = static_cast<eAllocBucket>(13);
    using DescriptionList =
        std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketDescriptions>>;

    virtual ~ZKAEntityGroupIDData() = default;

    DescriptionList& getEntityDescriptionNames() { return mEntityDescriptionNames; }
    DescriptionList const& getEntityDescriptionNames() const { return mEntityDescriptionNames; }

private:
    DescriptionList mEntityDescriptionNames;
};
