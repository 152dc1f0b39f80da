#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class IZKURandom;

// Makes velocity-based effect controllers from "MinSpeed" (2.0), "MaxSpeed" (10.0), "Enabled"
// (true) and the pairs of "ParticleToSwitchParticleMap", with "StartSound" and "EndSound" from the
// entity's "EntitySoundData". A description without pairs, or an entity without a physics
// component, gets none, which is reported.
class QXVelocityBasedEffectControllerFactory : public IZKControllerFactory
{
public:
    QXVelocityBasedEffectControllerFactory(IZKUGUIDGenerator& guids, IZKUResourceManager const& resources,
                                           IZKURandom const& random, IZKErrorHandler& errors)
        : mGUIDs(guids), mResources(resources), mRandom(random), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKUResourceManager const& mResources;
    IZKURandom const& mRandom;
    IZKErrorHandler& mErrors;
};
