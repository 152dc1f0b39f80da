#pragma once
#include "entity/IZKControllerFactory.h"
#include "game/entity/effect/QXFootstepParticleSpawner.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;

// Makes footstep particle spawners: "VelocitySqr" (1.0) is the squared speed above which the
// ground's particles spawn. An entity without a physics component gets none, which is reported.
class QXFootstepParticleSpawnerFactory : public IZKControllerFactory
{
public:
    QXFootstepParticleSpawnerFactory(QXFootstepParticleSpawner::Services const& services, IZKUGUIDGenerator& guids,
                                     IZKErrorHandler& errors)
        : mServices(services), mGUIDs(guids), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    QXFootstepParticleSpawner::Services mServices;
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
};
