#pragma once
#include "render/particle/ZKRParticleParameter.h"
#include "render/particle/ZKRStaticVector.h"

// One emitter of a particle system.
class ZKRParticleEmitter
{
public:
    static constexpr unsigned long kMaxParameters = 32;
    using Parameters = ZKRStaticVector<ZKRParticleParameter, kMaxParameters>;

    virtual ~ZKRParticleEmitter() = default;
    // Appends the emitter's editable parameters.
    virtual void getParameters(Parameters& out) = 0;
};
