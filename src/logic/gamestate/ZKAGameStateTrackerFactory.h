#pragma once
#include "logic/gamestate/IZKGameStateTrackerFactory.h"

class IZKChangeManager;
class IZKGameStateOperatorFactory;

// Trackers reporting to one change manager, with the operators its operator factory builds from the
// elements of the operators map's "GameStateOperators" vectors. Elements that give no operator
// are left out.
class ZKAGameStateTrackerFactory final : public IZKGameStateTrackerFactory
{
public:
    ZKAGameStateTrackerFactory(IZKChangeManager& changeManager, IZKGameStateOperatorFactory& operatorFactory)
        : mChangeManager(changeManager), mOperatorFactory(operatorFactory)
    {
    }

    // A new tracker over a new empty map.
    IZKGameStateTracker*
    createGameStateTracker(ZKDataSourceType source,
                           ZKURefCountedConstPtr<IZKPropertyMap> const& operators) override;
    // A new tracker sharing variables.
    IZKGameStateTracker* createGameStateTracker(ZKDataSourceType source,
                                                ZKURefCountedConstPtr<IZKPropertyMap> const& operators,
                                                ZKURefCountedPtr<IZKPropertyMap> const& variables) override;
    // Nothing for a null operators map or one without "GameStateOperators".
    void addOperators(IZKGameStateTracker& tracker,
                      ZKURefCountedConstPtr<IZKPropertyMap> const& operators) const;

private:
    IZKGameStateTracker* withOperators(IZKGameStateTracker* tracker,
                                       ZKURefCountedConstPtr<IZKPropertyMap> const& operators) const;

    IZKChangeManager& mChangeManager;
    IZKGameStateOperatorFactory& mOperatorFactory;
};
