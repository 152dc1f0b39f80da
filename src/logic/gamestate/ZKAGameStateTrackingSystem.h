#pragma once
#include "logic/gamestate/ZKAGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAGameStateOperatorFactory.h"
#include "logic/gamestate/ZKAGameStateTrackerFactory.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMapSerializable.h"

class IZKErrorHandler;
class IZKUMessageHandler;

// The game-state trackers of every data source with the factories, filled with every operator and
// component, that make them. Only the Global source's variables are saved here.
class ZKAGameStateTrackingSystem final : public IZKPropertyMapSerializable
{
public:
    ZKAGameStateTrackingSystem(IZKChangeManager& changeManager, IZKUMessageHandler& messageHandler,
                               ZKPropertyKeyToTypeMap const& keyToTypeMap, IZKErrorHandler& errors);
    ZKAGameStateTrackingSystem(ZKAGameStateTrackingSystem const&) = delete;
    ZKAGameStateTrackingSystem& operator=(ZKAGameStateTrackingSystem const&) = delete;

    // Null when the source has none.
    IZKGameStateTracker* getGameStateTracker(ZKDataSourceType source) const;
    // A tracker with new variables and the map's operators replaces the source's tracker.
    void createGameStateTracker(ZKDataSourceType source,
                                ZKURefCountedConstPtr<IZKPropertyMap> const& operators);
    // Nothing when the source has none.
    void removeGameStateTracker(ZKDataSourceType source);

    // Replaces the Global variables: the saved ones from version 3 on, else none.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // The Global variables under "GameStateTrackingData".
    void saveToPropertyMap(IZKPropertyMap& map) override;

    ZKAGameStateTrackerManager& getTrackerManager() { return mTrackers; }
    IZKDataSourceContainer const& getDataSources() const { return mTrackers; }
    IZKGameStateTrackerFactory& getTrackerFactory() { return mTrackerFactory; }

private:
    // Saves older than this hold no game-state variables.
    static constexpr unsigned int kFirstVersionWithVariables = 3;

    // The Global tracker; reported when missing.
    IZKGameStateTracker* globalTracker() const;

    IZKErrorHandler& mErrors;
    ZKAGameStateTrackerManager mTrackers;
    ZKAGameStateOperatorFactory mOperators;
    ZKAGameStateOperatorComponentFactory mComponents;
    ZKAGameStateTrackerFactory mTrackerFactory;
};
