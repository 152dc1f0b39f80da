#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"

#include <vector>

class IZKPropertyMap;
class IZKPropertyVector;
class ZKAEntityGroupIDMapper;

// Reads economy data, what the player can offer an animal: "PlayerInventoryToys" and
// "PlayerInventoryFood", lists of item maps keyed by "EntityGroupID". Finds items, and collects the
// group ids a screen shows, filtered by the exhibit-item flags of each group's data.
class QXEconomyDataParser
{
public:
    using IDs = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, kAllocBucketGeneral>>;
    using Economies = std::vector<ZKURefCountedPtr<IZKPropertyMap>>;
    struct Include
    {
        bool babyDisabled;
        bool adultDisabled;
        bool hidden;
    };

    explicit QXEconomyDataParser(ZKAEntityGroupIDMapper const& groups) : mGroups(groups) {}

    // The first item of the list with the group id; null when there is none, or no list.
    ZKURefCountedPtr<IZKPropertyMap> getToyDataByEntityGroupID(IZKPropertyMap const& economy,
                                                               ZKIdentifier const& group) const;
    ZKURefCountedPtr<IZKPropertyMap> getFoodDataByEntityGroupID(IZKPropertyMap const& economy,
                                                                ZKIdentifier const& group) const;
    // The toy, else the food item.
    ZKURefCountedPtr<IZKPropertyMap> searchAllCategoriesForEntityByGroupID(IZKPropertyMap const& economy,
                                                                           ZKIdentifier const& group) const;
    ZKURefCountedPtr<IZKPropertyMap> getItemDataWithMatchingGroupID(IZKPropertyVector const* items,
                                                                    ZKIdentifier const& group) const;
    // Appends the ids of the items not filtered out, in order; an id may appear more than once.
    void getEntityGroupIDList(IZKPropertyVector const& items, IDs& ids, Include const& include) const;
    // For each economy in order, its toys' ids and then its food's.
    void getEntityGroupIDListFromEconomyList(Economies const& economies, IDs& ids, Include const& include) const;

private:
    bool isShown(IZKPropertyMap const& item, ZKIdentifier const& group, Include const& include) const;

    ZKAEntityGroupIDMapper const& mGroups;
};
