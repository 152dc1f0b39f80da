#pragma once
#include "entity/IZKControllerFactory.h"
#include "entity/particle/ZKParticleSystemLoader.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes in-water effect controllers from "ParticleSystem" (required) and "StartSound" and
// "EndSound" (empty when absent). A system that does not load gives no controller, which is
// reported.
class QXInWaterEffectControllerFactory : public IZKControllerFactory
{
public:
    QXInWaterEffectControllerFactory(IZKUGUIDGenerator& guids, IZKUResourceManager const& resources,
                                     IZKErrorHandler& errors)
        : mGUIDs(guids), mLoader(resources), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    ZKParticleSystemLoader mLoader;
    IZKErrorHandler& mErrors;
};
