/*
 * Ties the trackers to the factories that build them and gives saving and loading a single entry
 * point. Construction fills the component and operator factories; after that,
 * createGameStateTracker builds a tracker from data and the manager installs it. Loading and
 * saving look up the Global tracker and pass the call to it, so that tracker has to be created
 * first.
 */
#include "logic/gamestate/ZKAGameStateTrackingSystem.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/gamestate/ZKAGameStateOperatorRegistrar.h"
#include "logic/gamestate/ZKAOperatorComponentFactoryRegistrar.h"

// mTrackerFactory takes a reference to mOperators, which is declared before it and so already
// exists. It is still empty then, and is filled in the body before any tracker can be requested.
ZKAGameStateTrackingSystem::ZKAGameStateTrackingSystem(IZKChangeManager& changeManager,
                                                       IZKUMessageHandler& messageHandler,
                                                       ZKPropertyKeyToTypeMap const& keyToTypeMap,
                                                       IZKErrorHandler& errors)
    : mErrors(errors), mTrackerFactory(changeManager, mOperators)
{
    ZKAOperatorComponentFactoryRegistrar(mComponents, keyToTypeMap, mTrackers, errors);
    ZKAGameStateOperatorRegistrar(mOperators, messageHandler, mComponents, errors);
}

IZKGameStateTracker* ZKAGameStateTrackingSystem::getGameStateTracker(ZKDataSourceType source) const
{
    return mTrackers.getTracker(source);
}

void ZKAGameStateTrackingSystem::createGameStateTracker(
    ZKDataSourceType source, ZKURefCountedConstPtr<IZKPropertyMap> const& operators)
{
    // The new tracker and its operators are fully built before insertTracker destroys the old one,
    // so for a moment both exist.
    mTrackers.insertTracker(source, mTrackerFactory.createGameStateTracker(source, operators));
}

void ZKAGameStateTrackingSystem::removeGameStateTracker(ZKDataSourceType source)
{
    mTrackers.removeTracker(source);
}

void ZKAGameStateTrackingSystem::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    if (IZKGameStateTracker* const global = globalTracker())
    {
        // An old version is passed on as 0 and the call is not skipped, so the Global tracker
        // still drops its current variables: version 2 becomes 0 and leaves an empty map, while
        // version 3 is passed as it is.
        global->loadFromPropertyMap(map, version >= kFirstVersionWithVariables ? version : 0);
    }
}

void ZKAGameStateTrackingSystem::saveToPropertyMap(IZKPropertyMap& map)
{
    if (IZKGameStateTracker* const global = globalTracker())
    {
        global->saveToPropertyMap(map);
    }
}

IZKGameStateTracker* ZKAGameStateTrackingSystem::globalTracker() const
{
    IZKGameStateTracker* const global = mTrackers.getTracker(kDataSourceTypeGlobal);
    if (global == nullptr)
    {
        // Reported on each load or save that finds no tracker; nothing limits it to the first
        // time.
        mErrors.report("The game state has no Global tracker; its variables are neither loaded nor saved.");
    }
    return global;
}
