#pragma once
#include "core/file/ZKUResourceName.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKTransformFinder;
class IZKUMessageHandler;
class ZKParameterizableParticleSystem;
class ZKParticleSystemLoader;

// Shows a particle effect at the cursor while the primary button (A, or the left mouse button) is
// held: the system is handed to the particle manager while the handler is active and spawns only
// while the button is down and the cursor has a place.
class ZKButtonHeldParticlesHandler final : public IZKAInputHandler
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // Takes the transform finder over; a null finder places nothing.
    ZKButtonHeldParticlesHandler(ZKUResourceName const& name, IZKTransformFinder* finder,
                                 ZKParticleSystemLoader const& loader, IZKUMessageHandler& bus,
                                 IIALInputState const& state);
    ~ZKButtonHeldParticlesHandler() override;
    ZKButtonHeldParticlesHandler(ZKButtonHeldParticlesHandler const&) = delete;
    ZKButtonHeldParticlesHandler& operator=(ZKButtonHeldParticlesHandler const&) = delete;

    // Registers a silent system; nothing when it does not load.
    void activate() override;
    void deactivate() override;
    void update() override;

    // Null while inactive.
    ZKParameterizableParticleSystem const* getParticleSystem() const { return mpSystem; }
    bool isHeld() const { return mHeld; }

private:
    ZKUResourceName mName;
    IZKTransformFinder* mpFinder;
    ZKInputCommandInterpreter mInterpreter;
    ZKParticleSystemLoader const& mLoader;
    IZKUMessageHandler& mBus;
    IIALInputState const& mState;
    ZKParameterizableParticleSystem* mpSystem = nullptr;
    bool mHeld = false;
};
