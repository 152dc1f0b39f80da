/*
 * Keeps one tracker per data source and manages its lifetime by hand. Replacing and removing both
 * go through deleteTracker, which empties an entry without erasing it, so the table never keeps a
 * pointer to a tracker deleted that way.
 */
#include "logic/gamestate/ZKAGameStateTrackerManager.h"

#include "logic/gamestate/IZKGameStateTracker.h"

ZKAGameStateTrackerManager::~ZKAGameStateTrackerManager()
{
    for (auto const& entry : mTrackers)
    {
        delete entry.value;
    }
}

IZKGameStateTracker* ZKAGameStateTrackerManager::getTracker(ZKDataSourceType source) const
{
    auto const entry = mTrackers.find(source);
    return entry != mTrackers.end() ? entry->value : nullptr;
}

void ZKAGameStateTrackerManager::insertTracker(ZKDataSourceType source, IZKGameStateTracker* tracker)
{
    deleteTracker(source);
    // The entry may still be there with a null tracker, so the insert must be allowed to
    // overwrite.
    mTrackers.insert(source, tracker, true);
}

void ZKAGameStateTrackerManager::removeTracker(ZKDataSourceType source)
{
    deleteTracker(source);
    auto const entry = mTrackers.find(source);
    if (entry != mTrackers.end())
    {
        mTrackers.erase(entry);
    }
}

ZKURefCountedConstPtr<IZKPropertyMap> ZKAGameStateTrackerManager::getData(ZKDataSourceType source) const
{
    // The result shares ownership of the map. A caller that keeps it across a load holds the old
    // variables, since loading gives the tracker a new map.
    IZKGameStateTracker const* const tracker = getTracker(source);
    return tracker != nullptr ? tracker->getGameStateVariables() : nullptr;
}

void ZKAGameStateTrackerManager::deleteTracker(ZKDataSourceType source)
{
    auto const entry = mTrackers.find(source);
    if (entry != mTrackers.end())
    {
        // The entry is set to null before the destructor runs, so a getTracker call made during
        // destruction finds null and not a half-destroyed tracker.
        delete std::exchange(entry->value, nullptr);
    }
}
