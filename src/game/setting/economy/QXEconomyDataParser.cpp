/*
 * Looks up toy and food items in economy maps by their group id, and gathers the ids a screen may
 * show. The lookups share one linear search, which returns the first match. The gathering walks
 * the economies, then their toy and food lists, and asks isShown about each item that has a group
 * id. No state changes here; results go to the caller.
 */
#include "game/setting/economy/QXEconomyDataParser.h"

#include "entity/ZKAEntityGroupIDMapper.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXExhibitItemGroupIDData.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"

ZKURefCountedPtr<IZKPropertyMap> QXEconomyDataParser::getToyDataByEntityGroupID(IZKPropertyMap const& economy,
                                                                                ZKIdentifier const& group) const
{
    // The temporary pointer lives until the call returns, so the raw pointer taken from it stays
    // valid during the search. A missing list arrives there as null.
    return getItemDataWithMatchingGroupID(economy.getPropertyVector(kPlayerInventoryToysToken, nullptr).get(), group);
}

ZKURefCountedPtr<IZKPropertyMap> QXEconomyDataParser::getFoodDataByEntityGroupID(IZKPropertyMap const& economy,
                                                                                 ZKIdentifier const& group) const
{
    return getItemDataWithMatchingGroupID(economy.getPropertyVector(kPlayerInventoryFoodToken, nullptr).get(), group);
}

ZKURefCountedPtr<IZKPropertyMap>
QXEconomyDataParser::searchAllCategoriesForEntityByGroupID(IZKPropertyMap const& economy,
                                                           ZKIdentifier const& group) const
{
    ZKURefCountedPtr<IZKPropertyMap> const toy = getToyDataByEntityGroupID(economy, group);
    // The food list is searched just when no toy matched, so a toy wins when both lists hold the
    // group.
    return toy ? toy : getFoodDataByEntityGroupID(economy, group);
}

ZKURefCountedPtr<IZKPropertyMap> QXEconomyDataParser::getItemDataWithMatchingGroupID(IZKPropertyVector const* items,
                                                                                     ZKIdentifier const& group) const
{
    // The null test is part of the loop condition, so a missing list falls through to the null
    // result.
    for (unsigned long index = 0; items != nullptr && index < items->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const item = ZKAPropertyMapList::elementMap(*items->getTypeValuePair(index));
        // An item without a group id reads as the invalid identifier, so a search for that
        // identifier would match it.
        if (item && item->getPropertyConst<ZKIdentifier>(kEntityGroupIDToken, ZKIdentifier::sInvalidIdentifier) == group)
        {
            return item;
        }
    }
    return nullptr;
}

void QXEconomyDataParser::getEntityGroupIDList(IZKPropertyVector const& items, IDs& ids, Include const& include) const
{
    for (unsigned long index = 0; index < items.size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const item = ZKAPropertyMapList::elementMap(*items.getTypeValuePair(index));
        if (!item)
        {
            continue;
        }
        ZKIdentifier const group =
            item->getPropertyConst<ZKIdentifier>(kEntityGroupIDToken, ZKIdentifier::sInvalidIdentifier);
        // Items without a group id are dropped here, before the group's data is looked up.
        if (!(group == ZKIdentifier::sInvalidIdentifier) && isShown(*item, group, include))
        {
            ids.push_back(group);
        }
    }
}

bool QXEconomyDataParser::isShown(IZKPropertyMap const& item, ZKIdentifier const& group, Include const& include) const
{
    // The cast gives null when the group has no data or data of another kind; neither disabled
    // flag then applies.
    auto const* const data = dynamic_cast<QXExhibitItemGroupIDData const*>(mGroups.getDataForGroup(group));
    bool const adultDisabled = data != nullptr && data->isAdultDisabled();
    bool const babyDisabled = data != nullptr && data->isBabyDisabled();
    // An item must pass all three tests, and a set include flag switches its test off. With
    // adultDisabled alone set, an adult-disabled group passes, while a baby-disabled one is
    // dropped. An item that doesn't say whether it is shown counts as shown.
    return (include.adultDisabled || !adultDisabled) && (include.babyDisabled || !babyDisabled) &&
           (include.hidden || item.getBool(kShownInInventoryToken, true));
}

void QXEconomyDataParser::getEntityGroupIDListFromEconomyList(Economies const& economies, IDs& ids,
                                                              Include const& include) const
{
    for (ZKURefCountedPtr<IZKPropertyMap> const& economy : economies)
    {
        // Null economies are allowed in the list and skipped.
        if (!economy)
        {
            continue;
        }
        // This order puts an economy's toys ahead of its food. The ids are appended, so whatever
        // the caller already had in the list stays.
        for (ZKPropertyKey const& key : {kPlayerInventoryToysToken, kPlayerInventoryFoodToken})
        {
            if (ZKURefCountedPtr<IZKPropertyVector> const items = economy->getPropertyVector(key, nullptr))
            {
                getEntityGroupIDList(*items, ids, include);
            }
        }
    }
}
