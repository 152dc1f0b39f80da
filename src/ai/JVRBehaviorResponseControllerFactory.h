#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;

// Makes "BehaviorResponse" controllers from "ActiveOperators", "InactiveOperators" and
// "ReadyOperators" (each a property-map operator; absent: none).
class JVRBehaviorResponseControllerFactory final : public IZKControllerFactory
{
public:
    explicit JVRBehaviorResponseControllerFactory(IZKUGUIDGenerator& guids) : mGUIDs(guids) {}

    IZKController* createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
};
