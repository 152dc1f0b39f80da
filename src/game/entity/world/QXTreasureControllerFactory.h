#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes treasure controllers, sparkling with the description's "ParticleSystem". An entity without
// "TreasureAvailable" gets none, which is reported.
class QXTreasureControllerFactory : public IZKControllerFactory
{
public:
    QXTreasureControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper, IZKErrorHandler& errors)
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
