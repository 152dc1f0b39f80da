#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes delayed effects from "PropertyMapOperators" (required), "Delay" (1000 ms),
// "ResetMessageType" (none) and "InitiallyActive" (false; the entity's own value, when it has one,
// wins). A description without an operator gets none, which is reported.
class QXDelayedEffectControllerFactory : public IZKControllerFactory
{
public:
    static constexpr int kDefaultDelayMs = 1000;

    QXDelayedEffectControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper, IZKErrorHandler& errors)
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
