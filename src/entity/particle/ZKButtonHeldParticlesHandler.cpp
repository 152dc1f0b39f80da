/*
 * Emits particles at a found transform while a button is held. Between activate and deactivate it
 * owns a system that is registered over the message bus, and repeated calls of update turn its
 * spawn rate up or down. mHeld remembers the state last applied, so the rate is raised or cut when
 * the button changes, not on every update.
 */
#include "entity/particle/ZKButtonHeldParticlesHandler.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "input/IZKTransformFinder.h"

namespace
{
// The pointer's primary button as the window reports it.
constexpr auto kZKButtonHeldParticlesLeftMouse = static_cast<IALButton>(256);
} // namespace

ZKButtonHeldParticlesHandler::ZKButtonHeldParticlesHandler(ZKUResourceName const& name, IZKTransformFinder* finder,
                                                           ZKParticleSystemLoader const& loader,
                                                           IZKUMessageHandler& bus, IIALInputState const& state)
    : mName(name), mpFinder(finder), mLoader(loader), mBus(bus), mState(state)
{
    // Both triggers belong to command 0, the one update asks about.
    mInterpreter.addCommandTrigger(0, kZKButtonHeldParticlesLeftMouse);
    mInterpreter.addCommandTrigger(0, IALButton::Wii_A);
}

ZKButtonHeldParticlesHandler::~ZKButtonHeldParticlesHandler()
{
    deactivate();
    // The finder passed to the constructor is owned here and may be null.
    delete mpFinder;
}

void ZKButtonHeldParticlesHandler::activate()
{
    if (mpSystem != nullptr)
    {
        return;
    }
    ZKURefCountedPtr<ZKRParticleSystem> const system = mLoader.createParticleSystem(mName);
    if (!system)
    {
        return;
    }
    mpSystem = new (kAllocBucket) ZKParameterizableParticleSystem(system);
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, system));
    // The system is registered but spawns nothing until update sees the button held.
    mpSystem->setRateToSpawn(0.0f);
}

void ZKButtonHeldParticlesHandler::deactivate()
{
    if (mpSystem == nullptr)
    {
        return;
    }
    // Sent while mpSystem still exists, since the message takes the system from it.
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, mpSystem->getParticleSystem()));
    delete mpSystem;
    mpSystem = nullptr;
    // Otherwise a button held across deactivate and activate would look unchanged, and the new
    // system would stay at rate 0.
    mHeld = false;
}

void ZKButtonHeldParticlesHandler::update()
{
    if (mpSystem == nullptr)
    {
        return;
    }
    bool const held = mState.getPointerValid() && mInterpreter.inputStateContainsCommandTrigger(0, mState, 0.0f);
    if (held != mHeld)
    {
        mpSystem->setRateToSpawnAsPercentage(held ? 1.0f : 0.0f);
    }
    mHeld = held;
    if (!mHeld)
    {
        return;
    }
    ZKUTransform at;
    if (mpFinder != nullptr && mpFinder->findTransform(at))
    {
        mpSystem->setTransform(at);
        return;
    }
    // There is no place to emit at, so the rate drops to 0. Clearing mHeld makes the next update
    // with the button still down count as a change, which sets the rate to full again.
    mpSystem->setRateToSpawn(0.0f);
    mHeld = false;
}
