/*
 * Declares the factory that supplies each new controller with an id and with the resource manager
 * it loads particles through.
 */
#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;
class IZKUResourceManager;

// Makes switchable particle controllers; their descriptions hold nothing of their own.
class QXSwitchableParticleControllerFactory : public IZKControllerFactory
{
public:
    QXSwitchableParticleControllerFactory(IZKUGUIDGenerator& guids, IZKUResourceManager const& resources)
        : mGUIDs(guids), mResources(resources)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    // Both are references, so the objects behind them must outlive the factory.
    IZKUGUIDGenerator& mGUIDs;
    IZKUResourceManager const& mResources;
};
