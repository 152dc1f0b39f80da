#pragma once
#include "core/file/ZKUResourceName.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKTransformFinder;
class IZKUMessageHandler;
class ZKParameterizableParticleSystem;
class ZKParticleSystemLoader;

// A particle effect at the cursor (or where its ray hits) while the primary button is held and the
// remote points at the screen: registered while live, spawning only while held, and stopped when
// the finder has no place for it.
class ZKButtonHeldParticlesHandler : public IZKAInputHandler
{
public:
    // Takes the finder.
    ZKButtonHeldParticlesHandler(ZKUResourceName const& name, IZKTransformFinder* finder,
                                 ZKParticleSystemLoader const& loader, IZKUMessageHandler& bus,
                                 IIALInputState const& state);
    ~ZKButtonHeldParticlesHandler() override;
    ZKButtonHeldParticlesHandler(ZKButtonHeldParticlesHandler const&) = delete;
    ZKButtonHeldParticlesHandler& operator=(ZKButtonHeldParticlesHandler const&) = delete;

    void activate() override;
    void deactivate() override;
    void update() override;

    // Null while inactive or when the effect did not load.
    ZKParameterizableParticleSystem const* getParticleSystem() const { return mpSystem; }

private:
    ZKUResourceName mName;
    IZKTransformFinder* mpFinder;
    ZKInputCommandInterpreter mCommands;
    ZKParticleSystemLoader const& mLoader;
    IZKUMessageHandler& mBus;
    IIALInputState const& mState;
    ZKParameterizableParticleSystem* mpSystem = nullptr;
    bool mHeld = false;
};
