/*
 * Keeps one variables map per category and points the data source's single tracker at one of them
 * on request. Creating a tracker finds or makes the category's map and hands it to the factory
 * with the shared operators; removing the tracker leaves the maps alone. Saving writes the
 * categories out as a list of small maps, and loading rebuilds them from that list. Neither
 * touches the installed tracker, so a tracker meant to run on loaded variables has to be created
 * after the load.
 */
#include "logic/gamestate/ZKACategoryGameStateTrackingManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/IZKGameStateTrackerFactory.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

ZKACategoryGameStateTrackingManager::ZKACategoryGameStateTrackingManager(
    ZKAGameStateTrackerManager& trackerManager, IZKGameStateTrackerFactory& trackerFactory,
    ZKDataSourceType dataSource, IZKUResourceManager& resourceManager,
    ZKUResourceName const& operatorsResourceName, ZKPropertyKey const& listKey, IZKErrorHandler& errors)
    : mTrackerManager(trackerManager), mTrackerFactory(trackerFactory), mDataSource(dataSource),
      mListKey(listKey), mResources(resourceManager), mOperatorsName(operatorsResourceName), mErrors(errors)
{
}

void ZKACategoryGameStateTrackingManager::createTracker(ZKIdentifier const& category)
{
    if (!category.isValid())
    {
        return;
    }
    // A reference into the container: the map made below is thereby stored under the category, and
    // the next call for the same category finds it again with its values.
    ZKURefCountedPtr<IZKPropertyMap>& variables = mCategories[category];
    // Also true for a category loaded without variables, which starts afresh here.
    if (!variables)
    {
        variables = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const operators =
        mResources.loadTypedConst<IZKPropertyMap>(mOperatorsName, true, kResourceTypePMap);
    mTrackerManager.insertTracker(mDataSource,
                                  mTrackerFactory.createGameStateTracker(mDataSource, operators, variables));
}

void ZKACategoryGameStateTrackingManager::removeTracker()
{
    mTrackerManager.removeTracker(mDataSource);
}

void ZKACategoryGameStateTrackingManager::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketFrame)
                                                       ZKPropertyVector(mCategories.size()));
    if (!list)
    {
        return;
    }
    for (Categories::MapEntry const& entry : mCategories)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            ZKAPropertyMapList::appendNewMap(*list, kAllocBucketFrame, kAllocBucketLoading);
        if (!saved)
        {
            continue;
        }
        // The identifier is written even when the category has no variables map, so such a
        // category survives a save and load as an entry with a null map.
        saved->setProperty(kIdentifierValueToken, entry.key, kAllocBucketLoading);
        if (entry.value)
        {
            saved->setProperty(kPropertyMapValueToken, entry.value, kAllocBucketLoading);
        }
    }
    map.setProperty(mListKey, list, kAllocBucketLoading);
}

void ZKACategoryGameStateTrackingManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // Cleared ahead of the version check, so loading an old save also drops what was held before:
    // version 2 ends with no categories, version 3 goes on to read the list.
    mCategories.clear();
    if (version < kFirstVersionWithVariables)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const list = map.getPropertyVector(mListKey, nullptr);
    if (!list)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        loadCategory(ZKAPropertyMapList::elementMap(element));
    }
    // Sorted once after all the inserts, not after each one.
    mCategories.sort();
}

void ZKACategoryGameStateTrackingManager::loadCategory(ZKURefCountedPtr<IZKPropertyMap> const& saved)
{
    if (!saved)
    {
        mErrors.report("A saved category of game-state variables is no property map; it is skipped.");
        return;
    }
    ZKIdentifier const category =
        saved->getPropertyConst<ZKIdentifier>(kIdentifierValueToken, ZKIdentifier::sInvalidIdentifier);
    // A missing variables map is stored as null, and createTracker fills it in when the category
    // is first used.
    mCategories.insert(category, saved->getPropertyMap(kPropertyMapValueToken, nullptr), false);
}
