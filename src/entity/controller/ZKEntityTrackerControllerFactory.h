#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKATaskSystem;
class ZKEntityDataSourceRegistry;
class ZKUTimekeeper;

// Makes entity trackers that copy "PropertiesToTrack" every "TimeInMs" (50) milliseconds into a
// new game-state tracker of the entity's data source. Declines, reporting it, a description
// without "PropertiesToTrack" or an entity without a data source.
class ZKEntityTrackerControllerFactory final : public IZKControllerFactory
{
public:
    ZKEntityTrackerControllerFactory(ZKUTimekeeper const& timekeeper, IZKUGUIDGenerator& guidGenerator,
                                     ZKEntityDataSourceRegistry& dataSources, ZKATaskSystem& taskSystem,
                                     IZKErrorHandler& errors)
        : mTimekeeper(timekeeper), mGUIDGenerator(guidGenerator), mDataSources(dataSources),
          mTaskSystem(taskSystem), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    ZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDGenerator;
    ZKEntityDataSourceRegistry& mDataSources;
    ZKATaskSystem& mTaskSystem;
    IZKErrorHandler& mErrors;
};
