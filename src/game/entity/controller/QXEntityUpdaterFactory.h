#pragma once
#include "entity/IZKControllerFactory.h"

class IZKControllerFactoryManager;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes entity updaters ("Entity") with their "SubControllers". Without sub-controllers an
// updater is made only for an entity whose physics component needs syncing; otherwise it declines.
class QXEntityUpdaterFactory final : public IZKControllerFactory
{
public:
    QXEntityUpdaterFactory(IZKControllerFactoryManager& factories, ZKUTimekeeper const& timekeeper,
                           IZKUGUIDGenerator& guidGenerator)
        : mFactories(factories), mTimekeeper(timekeeper), mGUIDGenerator(guidGenerator)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKControllerFactoryManager& mFactories;
    ZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDGenerator;
};
