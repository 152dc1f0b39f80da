#pragma once
#include "game/tools/IQXRolloverInputResponse.h"

class IZKPropertyMap;
class IZKUMessageHandler;
class ZKParameterizableParticleSystem;
class ZKParticleSystemLoader;

// Particles of the map's "BuildParticles" at the picked point while the pointer rests on an entity:
// registered while the tool is live, spawning at full rate from the gain to the loss. Without a
// system (no name, or it did not load) it does nothing.
class QXRolloverParticleResponse : public IQXRolloverInputResponse
{
public:
    QXRolloverParticleResponse(IZKUMessageHandler& bus, ZKParticleSystemLoader const& loader,
                               IZKPropertyMap const& map);
    ~QXRolloverParticleResponse() override;
    QXRolloverParticleResponse(QXRolloverParticleResponse const&) = delete;
    QXRolloverParticleResponse& operator=(QXRolloverParticleResponse const&) = delete;

    void activate() override;
    void deactivate() override;
    // Makes the system again from the map, not spawning.
    void reinitialize() override;
    void onEntityGained(ZKRayPickOutput& pick) override;
    void onEntityLost() override;
    void doResponse(ZKRayPickOutput& pick) override;

private:
    IZKUMessageHandler& mBus;
    ZKParticleSystemLoader const& mLoader;
    IZKPropertyMap const& mMap;
    ZKParameterizableParticleSystem* mpSystem = nullptr;
    bool mRegistered = false;
};
