#pragma once
#include "entity/IZKControllerFactory.h"
#include "resource/timing/ZKTimedUpdateFactory.h"

class IZKAction;
class IZKActionFactoryManager;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKTimedUpdate;

// Makes periodic action controllers: the timed update is constant ("TimeInMs") or, with
// "UseRandom", random between "MinimumBlockingTime" and "MaximumBlockingTime" seconds; the action
// comes from the required "ActionDescription". Declines, reporting it, when no action can be made.
class ZKPeriodicActionControllerFactory final : public IZKControllerFactory
{
public:
    ZKPeriodicActionControllerFactory(ZKUTimekeeper const& timekeeper, IZKUGUIDGenerator& guidGenerator,
                                      IZKActionFactoryManager& actions, IZKErrorHandler& errors)
        : mGUIDGenerator(guidGenerator), mActions(actions), mTimedUpdates(timekeeper), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;
    IZKAction* createAction(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description);
    ZKTimedUpdate* createTimedUpdate(ZKURefCountedPtr<IZKPropertyMap> description);

private:
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKActionFactoryManager& mActions;
    ZKTimedUpdateFactory mTimedUpdates;
    IZKErrorHandler& mErrors;
};
