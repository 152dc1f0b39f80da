/*
 * Creates one particle system on activation, announces it on the message bus, then on each update
 * switches its spawn rate with the button and moves it to the finder's transform. The system stays
 * registered between presses, and only the rate changes. Deactivation, which the destructor also
 * runs, unregisters and deletes it.
 */
#include "game/tools/ZKButtonHeldParticlesHandler.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKParticleSystemLoader.h"
#include "entity/particle/ZKUParticleSystemMessage.h"
#include "input/IZKTransformFinder.h"

ZKButtonHeldParticlesHandler::ZKButtonHeldParticlesHandler(ZKUResourceName const& name, IZKTransformFinder* finder,
                                                           ZKParticleSystemLoader const& loader,
                                                           IZKUMessageHandler& bus, IIALInputState const& state)
    : mName(name), mpFinder(finder), mLoader(loader), mBus(bus), mState(state)
{
    // Code 256 is "LeftMouse" in the button-name table. Both buttons are bound to command 0, the
    // one update() asks about.
    mCommands.addCommandTrigger(0, static_cast<IALButton>(256));
    mCommands.addCommandTrigger(0, IALButton::Wii_A);
}

ZKButtonHeldParticlesHandler::~ZKButtonHeldParticlesHandler()
{
    deactivate();
    delete mpFinder;
}

void ZKButtonHeldParticlesHandler::activate()
{
    ZKURefCountedPtr<ZKRParticleSystem> const system = mLoader.createParticleSystem(mName);
    if (!system || mpSystem != nullptr)
    {
        return;
    }
    mpSystem = new (static_cast<eAllocBucket>(13)) ZKParameterizableParticleSystem(system);
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, system));
    // Starts silent to agree with mHeld being false, because update() sets the rate only when the
    // held state changes.
    mpSystem->setRateToSpawn(0.0f);
}

void ZKButtonHeldParticlesHandler::deactivate()
{
    if (mpSystem != nullptr)
    {
        // Sent before the delete, since the message takes the system from the wrapper.
        mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, mpSystem->getParticleSystem()));
        delete mpSystem;
        mpSystem = nullptr;
    }
    mHeld = false;
}

void ZKButtonHeldParticlesHandler::update()
{
    if (mpSystem == nullptr)
    {
        return;
    }
    bool const held = mState.getPointerValid() && mCommands.inputStateContainsCommandTrigger(0, mState, 0.0f);
    if (held != mHeld)
    {
        held ? mpSystem->setRateToSpawnAsPercentage(1.0f) : mpSystem->setRateToSpawn(0.0f);
    }
    mHeld = held;
    ZKUTransform at;
    // Clearing mHeld makes a button that is still down look newly pressed on the next update, so
    // spawning resumes as soon as the finder has a place again.
    if (mHeld && !mpFinder->findTransform(at))
    {
        mpSystem->setRateToSpawn(0.0f);
        mHeld = false;
    }
    else if (mHeld)
    {
        mpSystem->setTransform(at);
    }
}
