#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/particle/ZKParticleSystemLoader.h"

#include <vector>

class IZKUMessageHandler;
class IZKURandom;
class ZKParameterizableParticleSystem;

// Owns several particle systems, each announced to the particle manager while owned, and makes
// one of them current. Only the current one is meant to spawn; callers set its rate.
class ZKSwitchableParticleManager
{
public:
    using Systems = std::vector<ZKParameterizableParticleSystem*,
                                ZKAllocator<ZKParameterizableParticleSystem*, kAllocBucketLoading>>;

    ZKSwitchableParticleManager(IZKUMessageHandler& bus, IZKUResourceManager const& resources);
    ZKSwitchableParticleManager(ZKSwitchableParticleManager const&) = delete;
    ZKSwitchableParticleManager& operator=(ZKSwitchableParticleManager const&) = delete;
    ~ZKSwitchableParticleManager();

    // Loads the system and keeps it, not spawning.
    void addInactiveParticleSystem(ZKUResourceName const& name);
    // Loads, announces and keeps the system; the end of the list when it did not load.
    Systems::iterator insertParticleSystem(ZKUResourceName const& name);
    // Makes the named system current, loading it when not yet owned.
    void setParticleSystem(ZKUResourceName const& name);
    // Switches to another owned system than the current one, when there is one.
    void switchToRandomParticleSystem(IZKURandom const& random);
    // Withdraws and deletes every owned system.
    void killParticleSystems();
    // The current system stops spawning and is no longer current.
    void clearCurrentParticles();
    ZKParameterizableParticleSystem* getCurrentParticles() const { return mpCurrent; }

private:
    IZKUMessageHandler& mBus;
    Systems mSystems;
    ZKParameterizableParticleSystem* mpCurrent = nullptr;
    ZKParticleSystemLoader mLoader;
};
