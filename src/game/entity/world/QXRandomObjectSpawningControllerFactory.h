#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKSettingManager;
class IZKUGUIDGenerator;
class IZKURandom;
class ZKUTimekeeper;

// Makes random object spawners: "MinimumBlockingTime" (0.2 s) and "MaximumBlockingTime" (0.5 s)
// bound the intervals; "MaxDrops", "Descriptions", "SpawnNodeList" and "LaunchOperator" are
// required, and a description missing one is reported and gets no spawner.
class QXRandomObjectSpawningControllerFactory : public IZKControllerFactory
{
public:
    static constexpr float kDefaultMinimumInterval = 0.2f;
    static constexpr float kDefaultMaximumInterval = 0.5f;

    QXRandomObjectSpawningControllerFactory(IZKUGUIDGenerator& guids, IZKURandom const& random,
                                            ZKUTimekeeper const& timekeeper, IZKSettingManager const& settings,
                                            IZKErrorHandler& errors)
        : mGUIDs(guids), mRandom(random), mTimekeeper(timekeeper), mSettings(settings), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKURandom const& mRandom;
    ZKUTimekeeper const& mTimekeeper;
    IZKSettingManager const& mSettings;
    IZKErrorHandler& mErrors;
};
