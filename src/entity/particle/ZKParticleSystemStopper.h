#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/particle/ZKRParticleSystem.h"

class IZKEntity;

// Keeps an entity's stoppable particle systems in its "StoppableParticleSystems" vector (never
// saved), which holds a reference to each, and stops them on request.
class ZKParticleSystemStopper
{
public:
    // Appends the system, adding the vector first when the entity has none.
    void add(IZKEntity& entity, ZKURefCountedPtr<ZKRParticleSystem>& system) const;
    // Drops the first element holding this very system; nothing without the vector.
    void remove(IZKEntity& entity, ZKURefCountedPtr<ZKRParticleSystem>& system) const;
    // Kills the emitters of every held system (live particles play out) and empties the vector,
    // which stays present.
    void stop(IZKEntity* entity) const;
};
