#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"
#include "entity/ZKAEntityGroupIDData.h"

#include <utility>
#include <vector>

class IZKAEntityGroupIDDataFactory;
class IZKPropertyMap;
class IZKUResourceManager;

// Maps entity-group identifiers to the entity descriptions of each group, as the configuration
// file lists them. The factory interprets each element; the mapper only files the results.
class ZKAEntityGroupIDMapper
{
public:
    static constexpr eAllocBucket kAllocBucketGroups = static_cast<eAllocBucket>(13);

    // Owns the factory (null: nothing is ever filed).
    ZKAEntityGroupIDMapper(IZKUResourceManager& resources, IZKAEntityGroupIDDataFactory* factory);
    ~ZKAEntityGroupIDMapper();
    ZKAEntityGroupIDMapper(ZKAEntityGroupIDMapper const&) = delete;
    ZKAEntityGroupIDMapper& operator=(ZKAEntityGroupIDMapper const&) = delete;

    // Files the groups of "Config/Game/EntityGroupIDMapperConfig.xml"; a missing file files none.
    void initializeFromData();
    // Files every map element of the config's "EntityGroupIDToDescMap"; other elements are
    // skipped. A later element of the same identifier replaces (and destroys) the earlier data.
    void addGroupDataToMap(IZKPropertyMap const& config);
    // Null for an identifier without data.
    ZKAEntityGroupIDData* getDataForGroup(ZKIdentifier const& id) const;
    // An empty list for an identifier without data.
    ZKAEntityGroupIDData::DescriptionList const& getEntityDescriptionsInGroup(ZKIdentifier const& id) const;
    void destroyAllData();

private:
    using Entry = std::pair<ZKIdentifier, ZKAEntityGroupIDData*>;
    using Groups = std::vector<Entry, ZKAllocator<Entry, kAllocBucketGroups>>;

    Groups::const_iterator find(ZKIdentifier const& id) const;

    ZKAEntityGroupIDData::DescriptionList const mEmptyList;
    IZKUResourceManager& mResources;
    IZKAEntityGroupIDDataFactory* mpFactory;
    Groups mGroups;
};
