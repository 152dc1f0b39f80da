#pragma once
#include "entity/IZKControllerFactory.h"

class IZKControllerFactoryManager;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes actor updaters ("Actor") with their "SubControllers". Declines, with a report, an entity
// that holds no behaviour component: there is no graph to drive.
class QXActorUpdaterFactory final : public IZKControllerFactory
{
public:
    QXActorUpdaterFactory(IZKControllerFactoryManager& factories, ZKUTimekeeper const& timekeeper,
                          IZKUGUIDGenerator& guidGenerator, IZKErrorHandler& errors)
        : mFactories(factories), mTimekeeper(timekeeper), mGUIDGenerator(guidGenerator), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKControllerFactoryManager& mFactories;
    ZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKErrorHandler& mErrors;
};
