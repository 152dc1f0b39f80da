#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;

// Makes sponge controllers; their descriptions hold nothing of their own.
class QXSpongeControllerFactory : public IZKControllerFactory
{
public:
    explicit QXSpongeControllerFactory(IZKUGUIDGenerator& guids) : mGUIDs(guids) {}

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
};
