#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes water wake controllers from "ParticleSystem", "MinimumBlockingMS", "MinSpeed" and
// "FastSpeed" (all required) and "LargeParticleSystem" (the "ParticleSystem" when absent). A
// description missing one, or an entity without a physics component, gets none, which is reported.
class QXWaterWakeEffectControllerFactory : public IZKControllerFactory
{
public:
    QXWaterWakeEffectControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper,
                                       IZKErrorHandler& errors)
        : mGUIDs(guids), mTimekeeper(timekeeper), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    ZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
};
