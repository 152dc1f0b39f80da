#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes collision triggers from "RigidBodyTrigger" and "PropertyMapOperators" (both required) and
// "MinSpeed" (0.0). A description missing one gets none, which is reported.
class QXCollisionTriggerControllerFactory : public IZKControllerFactory
{
public:
    QXCollisionTriggerControllerFactory(IZKUGUIDGenerator& guids, IZKErrorHandler& errors)
        : mGUIDs(guids), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
};
