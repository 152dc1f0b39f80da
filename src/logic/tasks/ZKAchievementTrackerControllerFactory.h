#pragma once
#include "entity/IZKControllerFactory.h"

class IZKDataSourceContainer;
class IZKUGUIDGenerator;
class ZKATaskSystem;

// Makes achievement trackers reading the task system's game-state variables; the description's
// "ParticleSystem" is the effect they play.
class ZKAchievementTrackerControllerFactory final : public IZKControllerFactory
{
public:
    ZKAchievementTrackerControllerFactory(IZKUGUIDGenerator& guidGenerator, ZKATaskSystem const& taskSystem);

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKDataSourceContainer const& mDataSources;
    IZKUGUIDGenerator& mGUIDGenerator;
};
