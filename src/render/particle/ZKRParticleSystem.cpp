/*
 * Owns a list of simulators and passes the calls made on the system on to each of them.
 * addSimulator takes ownership, and update, clearSims and the destructor end it by deleting.
 * Handles come from one counter shared by the whole system, which clearSims sets back to 0. clone
 * builds a new system and fills it through copy, which clones the simulators one by one and then
 * runs postLoad.
 */
#include "render/particle/ZKRParticleSystem.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

ZKRParticleSystem::~ZKRParticleSystem()
{
    clearSims();
}

bool ZKRParticleSystem::update(float dt)
{
    // i moves on only when the simulator stays: erase shifts the next one into slot i, and
    // stepping past it would cost that simulator its update.
    for (std::size_t i = 0; i < mSimulators.size();)
    {
        if (mSimulators[i]->update(dt))
        {
            ++i;
            continue;
        }
        delete mSimulators[i];
        mSimulators.erase(i);
    }
    return !mSimulators.empty();
}

void ZKRParticleSystem::prepareStreams()
{
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        simulator->prepareStream();
    }
}

void ZKRParticleSystem::setTransform(ZKUTransform const& transform)
{
    mTransform = transform;
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        simulator->setTransform(transform);
    }
}

void ZKRParticleSystem::setDieWhenEmpty(bool dieWhenEmpty)
{
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        simulator->setDieWhenEmpty(dieWhenEmpty);
    }
}

void ZKRParticleSystem::killEmittersNow()
{
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        simulator->clearEmitters();
    }
}

void ZKRParticleSystem::iterateEmitters(Emitters& out)
{
    out.clear();
    unsigned long total = 0;
    for (ZKRParticleSimulator const* simulator : mSimulators)
    {
        simulator->iterateEmitters(out);
        total += simulator->getEmitters().size();
    }
    // The full count is kept apart from the list, which stops growing at its capacity: 20 emitters
    // against 16 listed brings the report.
    if (total > out.size())
    {
        ZKRParticleErrors::report("Particle system: more than 16 emitters to list; the first 16 are listed.");
    }
}

void ZKRParticleSystem::collectGeometryData(IZKRProcessList& list)
{
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        simulator->collectGeometryData(list);
    }
}

ZKRParticleEmitter* ZKRParticleSystem::getEmitter(ZKUHandle const& handle) const
{
    for (ZKRParticleSimulator const* simulator : mSimulators)
    {
        if (ZKRParticleEmitter* const emitter = simulator->getEmitter(handle))
        {
            return emitter;
        }
    }
    return nullptr;
}

ZKUHandle ZKRParticleSystem::addSimulator(ZKRParticleSimulator* simulator, bool newHandles)
{
    if (simulator == nullptr)
    {
        return kInvalidHandle;
    }
    if (mSimulators.full())
    {
        ZKRParticleErrors::report("Particle system: more than 16 simulators; the extra ones are left out.");
        // Ownership passes even when the simulator is refused, so the caller must not use the
        // pointer after this call.
        delete simulator;
        return kInvalidHandle;
    }
    // The system has to be set before the handle is read below, since this call is told whether to
    // give new handles.
    simulator->setSystem(this, newHandles);
    mSimulators.push_back(simulator);
    return simulator->getHandle();
}

void ZKRParticleSystem::clearSims()
{
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        delete simulator;
    }
    mSimulators.clear();
    mNextHandle = 0;
}

bool ZKRParticleSystem::postLoad()
{
    bool all = true;
    for (ZKRParticleSimulator* simulator : mSimulators)
    {
        // postLoad stands left of && so that it still runs for the remaining simulators after one
        // has failed.
        all = simulator->postLoad() && all;
    }
    return all;
}

bool ZKRParticleSystem::copy(ZKRParticleSystem const& other)
{
    // Old simulators go first, which also restarts the handle counter. The transform is reset, not
    // taken from other.
    clearSims();
    mTransform.makeIdentity();
    for (ZKRParticleSimulator const* simulator : other.mSimulators)
    {
        ZKRParticleSimulator* const made = ZKRParticleSimulator::clone(simulator);
        if (made == nullptr)
        {
            return false;
        }
        // false asks for no new handles, so the copied parts can still be found by the handles
        // they had in other.
        addSimulator(made, false);
    }
    return postLoad();
}

ZKURefCountedPtr<ZKRParticleSystem> ZKRParticleSystem::clone() const
{
    ZKURefCountedPtr<ZKRParticleSystem> made(new (kAllocBucket) ZKRParticleSystem(mName));
    // A failed copy may already have added some simulators; they are deleted with the new system
    // when made lets go of it.
    if (made == nullptr || !made->copy(*this))
    {
        return nullptr;
    }
    return made;
}

int ZKRParticleSystem::getLiveCount() const
{
    int count = 0;
    for (ZKRParticleSimulator const* simulator : mSimulators)
    {
        count += simulator->getLiveCount();
    }
    return count;
}

void ZKRParticleSystem::checkNextHandle(ZKUHandle const& handle)
{
    if (handle != kInvalidHandle && handle >= mNextHandle)
    {
        // With the counter at 3, a held handle 7 moves it to 8, while a held handle 2 leaves it at
        // 3.
        mNextHandle = handle + 1;
    }
}

ZKRParticleStream* ZKRParticleSystem::requestStream(ZKRParticleSimulator const*)
{
    return new (ZKRParticleStream::kAllocBucketParticles) ZKRParticleStream;
}

void ZKRParticleSystem::releaseStream(ZKRParticleStream* stream)
{
    delete stream;
}
