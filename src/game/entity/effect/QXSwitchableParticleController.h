#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"
#include "entity/particle/ZKSwitchableParticleManager.h"

class ZKParameterizableParticleSystem;

// Turns a particle system on at the entity, or off, as "ChangeStaticParticles" messages say, and
// keeps the running one at the entity's "Transform" moved by its "SwitchableParticleTransform".
class QXSwitchableParticleController : public ZKController
{
public:
    QXSwitchableParticleController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                   IZKUResourceManager const& resources);

    void update() override;
    // "ChangeStaticParticles": "BoolValue" (true when absent) runs its "ParticleSystem"; false stops.
    void processMessage(ZKUMessage const& message) override;

private:
    void setTransform(ZKParameterizableParticleSystem& particles) const;

    ZKSwitchableParticleManager mParticles;
    ZKEntityHandle mEntity;
};
