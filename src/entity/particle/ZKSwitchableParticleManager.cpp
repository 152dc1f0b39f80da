/*
 * Keeps a list of wrapped particle systems and moves the role of current one between them. A
 * request by name is met from the list first and by loading otherwise; loading also announces the
 * system on the message bus. The current pointer refers to an element of the list and owns
 * nothing, so it is reset when the list is emptied.
 */
#include "entity/particle/ZKSwitchableParticleManager.h"

#include "core/math/IZKURandom.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKUParticleSystemMessage.h"

#include <algorithm>

namespace
{
ZKUResourceName const& nameOf(ZKParameterizableParticleSystem const& system)
{
    return system.getParticleSystem()->getResourceName();
}
} // namespace

ZKSwitchableParticleManager::ZKSwitchableParticleManager(IZKUMessageHandler& bus,
                                                         IZKUResourceManager const& resources)
    : mBus(bus), mLoader(resources)
{
}

ZKSwitchableParticleManager::~ZKSwitchableParticleManager()
{
    killParticleSystems();
}

void ZKSwitchableParticleManager::addInactiveParticleSystem(ZKUResourceName const& name)
{
    Systems::iterator const inserted = insertParticleSystem(name);
    if (inserted != mSystems.end())
    {
        (*inserted)->setRateToSpawn(0.0f);
    }
}

ZKSwitchableParticleManager::Systems::iterator
ZKSwitchableParticleManager::insertParticleSystem(ZKUResourceName const& name)
{
    ZKURefCountedPtr<ZKRParticleSystem> const system = mLoader.createParticleSystem(name);
    if (!system)
    {
        return mSystems.end();
    }
    auto* const wrapped = new (kAllocBucketGeneral) ZKParameterizableParticleSystem(system);
    if (wrapped == nullptr)
    {
        return mSystems.end();
    }
    // Announced only once the wrapper exists, so an allocation that yields null leaves nothing
    // registered without an owner to withdraw it.
    mBus.dispatchMessage(ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, system));
    mSystems.push_back(wrapped);
    return mSystems.end() - 1;
}

void ZKSwitchableParticleManager::setParticleSystem(ZKUResourceName const& name)
{
    // Nothing changes when the current system already bears the name, or when none is current and
    // the name is invalid.
    if (mpCurrent != nullptr ? nameOf(*mpCurrent) == name : !name.isValid())
    {
        return;
    }
    auto found =
        std::find_if(mSystems.begin(), mSystems.end(),
                     [&](ZKParameterizableParticleSystem const* system) { return nameOf(*system) == name; });
    if (found == mSystems.end())
    {
        found = insertParticleSystem(name);
        if (found == mSystems.end())
        {
            // A failed load still stops the previous system and leaves none current.
            clearCurrentParticles();
            return;
        }
    }
    if (mpCurrent != nullptr && !(nameOf(*mpCurrent) == nameOf(**found)))
    {
        clearCurrentParticles();
    }
    mpCurrent = *found;
}

void ZKSwitchableParticleManager::switchToRandomParticleSystem(IZKURandom const& random)
{
    int const count = static_cast<int>(mSystems.size());
    if (count == 0)
    {
        return;
    }
    int index = random.getRandomInteger(0, count);
    if (mSystems[static_cast<unsigned long>(index)] == mpCurrent)
    {
        // The step wraps at the end: with three systems and the last one current, drawing 2 gives
        // (2 + 1) % 3 = 0. A single current system gives 0 again, and setParticleSystem then
        // returns early.
        index = (index + 1) % count;
    }
    // A copy: switching may load a system and so move the list.
    ZKUResourceName const name = nameOf(*mSystems[static_cast<unsigned long>(index)]);
    setParticleSystem(name);
}

void ZKSwitchableParticleManager::killParticleSystems()
{
    for (ZKParameterizableParticleSystem* system : mSystems)
    {
        // Withdrawn before the delete, because the message takes its pointer from the wrapper.
        mBus.dispatchMessage(
            ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, system->getParticleSystem()));
        delete system;
    }
    mSystems.clear();
    mpCurrent = nullptr;
}

void ZKSwitchableParticleManager::clearCurrentParticles()
{
    if (mpCurrent != nullptr)
    {
        mpCurrent->setRateToSpawn(0.0f);
        mpCurrent = nullptr;
    }
}
