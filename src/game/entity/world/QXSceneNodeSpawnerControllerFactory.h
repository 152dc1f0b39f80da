#pragma once
#include "entity/IZKControllerFactory.h"

class IZKEntityMgr;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKURandom;
class IZKUTimekeeper;

// Makes scene-node spawners. Required: "MinimumBlockingTime", "MaximumBlockingTime", "MaxDrops",
// "Descriptions", "SpawnNodeList", "LaunchOperator", "JumpScale", "LaunchScale" and the three
// message types; a description missing one is reported and gets no spawner.
class QXSceneNodeSpawnerControllerFactory : public IZKControllerFactory
{
public:
    QXSceneNodeSpawnerControllerFactory(IZKUGUIDGenerator& guids, IZKURandom const& random,
                                        IZKUTimekeeper const& timekeeper, IZKEntityMgr& entities,
                                        IZKErrorHandler& errors)
        : mGUIDs(guids), mRandom(random), mTimekeeper(timekeeper), mEntities(entities), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKURandom const& mRandom;
    IZKUTimekeeper const& mTimekeeper;
    IZKEntityMgr& mEntities;
    IZKErrorHandler& mErrors;
};
