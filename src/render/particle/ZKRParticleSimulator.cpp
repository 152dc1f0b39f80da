/*
 * Carries a particle population through its frame: update makes sure there is a stream, spends the
 * preroll once and then steps the parts. Live particles fill records 0 to mLiveCount - 1 without
 * gaps; emitters add at the end through addParticle, modifiers report the dead, and
 * removeDeadParticles closes the holes afterwards. The simulator owns its parts, while the stream
 * goes back to the system if there is one. setupStaticData has to run before the first step with
 * live particles, because the modifier step works in shared scratch. Loading and copying both
 * begin by emptying the simulator.
 */
#include "render/particle/ZKRParticleSimulator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRParticleEmitterFactory.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleModifierFactory.h"
#include "render/particle/ZKRParticleRenderer.h"
#include "render/particle/ZKRParticleRendererFactory.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"

#include <algorithm>
#include <string>

namespace
{
// The modifier step's scratch, one set for all simulators.
struct ZKRParticleSimulatorScratch
{
    ZKRParticleSimulator::Modifiers active;
    ZKRParticleSimulator::DeadSet dead;
};
// Two simulators must not be inside modifierStep at the same time, since they would overwrite each
// other's lists. While this is null, modifierStep reports and does nothing else.
ZKRParticleSimulatorScratch* spParticleSimulatorScratch = nullptr;
constexpr eAllocBucket kAllocBucketSimulator = static_cast<eAllocBucket>(41);
} // namespace

void ZKRParticleSimulator::setupStaticData()
{
    if (spParticleSimulatorScratch == nullptr)
    {
        spParticleSimulatorScratch = new (kAllocBucketSimulator) ZKRParticleSimulatorScratch;
    }
}

void ZKRParticleSimulator::teardownStaticData()
{
    delete spParticleSimulatorScratch;
    // The null lets a later setupStaticData allocate again and makes a repeated teardown do
    // nothing.
    spParticleSimulatorScratch = nullptr;
}

ZKRParticleSimulator::~ZKRParticleSimulator()
{
    clearAll();
}

void ZKRParticleSimulator::getParameters(ZKRParticleParameter::List& out)
{
    out.clear();
    ZKRParticleParameter parameter;
    parameter.setValue("preroll", 0, mPreroll, 0);
    out.push_back(parameter);
    parameter.setBool("localParticles", 1, mLocalParticles, 0);
    out.push_back(parameter);
}

bool ZKRParticleSimulator::prepareStream()
{
    return mpStream != nullptr || rebuildStream();
}

bool ZKRParticleSimulator::update(float dt)
{
    if (!prepareStream())
    {
        return false;
    }
    // The whole preroll is a single step of mPreroll seconds. In a new simulator nothing is alive
    // yet, so the modifiers sit that step out; the normal step of dt follows in the same frame.
    // setPreroll arms it again.
    if (!mPrerolled && mPreroll > 0.0f)
    {
        step(mPreroll);
        mPrerolled = true;
    }
    step(dt);
    // An emitter that is still in the list keeps the simulator alive even while no particle is.
    return !mEmitters.empty() || mLiveCount > 0 || !mDieWhenEmpty;
}

void ZKRParticleSimulator::step(float dt)
{
    // Modifiers run before the emitters so that particles born in this step do not also get a full
    // modifier pass; they receive dt through initialize instead.
    modifierStep(dt);
    emitterStep(dt);
    if (mpRenderer != nullptr)
    {
        mpRenderer->update(dt);
    }
}

bool ZKRParticleSimulator::rebuildStream()
{
    if (mpSystem == nullptr)
    {
        return false;
    }
    mpStream = mpSystem->requestStream(this);
    if (mpStream == nullptr)
    {
        return false;
    }
    if (mpRenderer != nullptr && !mpRenderer->bind(mpStream))
    {
        delete mpRenderer;
        mpRenderer = nullptr;
        return false;
    }
    // The index moves on only when the part stays: erasing closes the gap, so the next part to
    // bind is then at i.
    for (std::size_t i = 0; i < mModifiers.size();)
    {
        if (mModifiers[i]->bind(mpStream))
        {
            ++i;
            continue;
        }
        delete mModifiers[i];
        mModifiers.erase(i);
    }
    for (std::size_t i = 0; i < mEmitters.size();)
    {
        if (mEmitters[i]->bind(mpStream))
        {
            ++i;
            continue;
        }
        delete mEmitters[i];
        mEmitters.erase(i);
    }
    // Allocation waits until the parts have bound, because the channels they ask for decide the
    // record layout. The size is rounded up to whole batches: 0 live particles give 100, and 250
    // give (250 + 99) / 100 * 100 = 300.
    growStream(std::max(kBatchSize, (mLiveCount + kBatchSize - 1) / kBatchSize * kBatchSize));
    return true;
}

void ZKRParticleSimulator::growStream(int count)
{
    mpStream->allocate(static_cast<unsigned int>(count));
    // Every live particle may die in one step: the shared dead set has room for them all.
    if (spParticleSimulatorScratch != nullptr)
    {
        spParticleSimulatorScratch->dead.reserve(mpStream->getCapacity());
    }
}

void ZKRParticleSimulator::modifierStep(float dt)
{
    if (mLiveCount == 0)
    {
        return;
    }
    if (spParticleSimulatorScratch == nullptr)
    {
        reportOnce("the simulators' shared data is not set up, so no modifier runs");
        return;
    }
    Modifiers& active = spParticleSimulatorScratch->active;
    DeadSet& dead = spParticleSimulatorScratch->dead;
    active.clear();
    for (ZKRParticleModifier* modifier : mModifiers)
    {
        // A modifier whose update returns false stays in mModifiers but gets no batches in this
        // step.
        if (modifier->update(dt))
        {
            active.push_back(modifier);
        }
    }
    dead.clear();
    // A batch passes through all active modifiers before the next one starts; 250 live particles
    // make batches of 100, 100 and 50. Deaths are only collected here, so record indices hold
    // until the removal after the loop.
    for (int first = 0; first < mLiveCount; first += kBatchSize)
    {
        int const count = std::min(kBatchSize, mLiveCount - first);
        for (ZKRParticleModifier* modifier : active)
        {
            modifier->batchModify(dt, first, count, dead);
        }
    }
    removeDeadParticles(dead);
}

void ZKRParticleSimulator::emitterStep(float dt)
{
    for (std::size_t i = 0; i < mEmitters.size();)
    {
        ZKRParticleEmitter* const emitter = mEmitters[i];
        int const before = mLiveCount;
        bool const going = emitter->emit(dt, this);
        // The emitter's new particles lie from before up to the present mLiveCount. They are
        // initialized before the emitter's fate is looked at, because a finished emitter may still
        // have made some and is needed to set them up.
        initializeParticles(*emitter, before, mLiveCount, dt);
        if (going)
        {
            ++i;
            continue;
        }
        mEmitters.erase(i);
        delete emitter;
    }
}

void ZKRParticleSimulator::initializeParticles(ZKRParticleEmitter& emitter, int first, int end, float dt)
{
    for (int index = first; index < end; ++index)
    {
        // The emitter writes first and the modifiers follow in list order, so each can build on or
        // replace earlier values. Modifiers that sit out the batches take part here too.
        emitter.initialize(index);
        for (ZKRParticleModifier* modifier : mModifiers)
        {
            modifier->initialize(index, dt);
        }
    }
}

int ZKRParticleSimulator::addParticle()
{
    if (mpStream == nullptr)
    {
        return -1;
    }
    int const index = mLiveCount;
    if (index >= kMaxParticles)
    {
        reportOnce("more than 32768 live particles; no more are born until some die");
        return -1;
    }
    if (static_cast<unsigned int>(index) >= mpStream->getCapacity())
    {
        // The request covers the new index, rounded to whole batches: index 100 with a capacity of
        // 100 asks for (100 + 100) / 100 * 100 = 200.
        growStream((index + kBatchSize) / kBatchSize * kBatchSize);
    }
    // A stream that could not grow has no record for the particle: refuse it rather than write
    // past the buffer.
    if (static_cast<unsigned int>(index) >= mpStream->getCapacity())
    {
        return -1;
    }
    ++mLiveCount;
    return index;
}

// Fills the hole with the last live record, so order is lost and an index held for that last
// particle goes stale. The index must be below mLiveCount. The record left behind at the end is
// not cleared here.
bool ZKRParticleSimulator::deleteParticle(int index)
{
    --mLiveCount;
    if (index < mLiveCount)
    {
        mpStream->copyAllChannels(index, mLiveCount);
    }
    return true;
}

// Needs the dead indices in ascending order without repeats: both ways of closing the holes depend
// on it, and n is taken as the number of particles lost.
void ZKRParticleSimulator::removeDeadParticles(DeadSet const& dead)
{
    int const n = static_cast<int>(dead.size());
    if (n == 0)
    {
        return;
    }
    if (n >= mLiveCount)
    {
        mpStream->zeroRecords(0, mLiveCount);
        mLiveCount = 0;
        return;
    }
    // A renderer that sorts by distance does not need the old order, so holes are filled from the
    // end. Working from the highest index down means the record taken is always a survivor: with 6
    // live and dead 1 and 4, record 5 goes to 4, then record 4 goes to 1.
    if (mpRenderer != nullptr && mpRenderer->getSortByDistance())
    {
        for (int i = n - 1; i >= 0; --i)
        {
            deleteParticle(dead[static_cast<unsigned int>(i)]);
        }
    }
    else
    {
        // Survivors keep their order: each block between two runs of dead moves down at once.
        int write = dead[0];
        // With 6 live and dead 1 and 4, records 2 and 3 move to 1, then record 5 moves to 3, and
        // write ends at 4, the new live count. Two neighbouring dead give a block of length 0.
        for (int i = 0; i < n; ++i)
        {
            int const blockStart = dead[static_cast<unsigned int>(i)] + 1;
            int const blockEnd = i + 1 < n ? dead[static_cast<unsigned int>(i + 1)] : mLiveCount;
            mpStream->moveRecords(write, blockStart, blockEnd - blockStart);
            write += blockEnd - blockStart;
        }
        mLiveCount -= n;
    }
    // mLiveCount is already the reduced count, so this clears the n records freed at the end and a
    // later particle does not start with a dead one's values.
    mpStream->zeroRecords(mLiveCount, n);
}

// Keeps a valid handle unless a new one is asked for, and tells the system about it. Without a
// system no new handle can be drawn, so the part stays at kInvalidHandle until setSystem applies
// the rule again.
ZKUHandle ZKRParticleSimulator::applyHandleRule(ZKUHandle handle, bool newHandle) const
{
    if (newHandle || handle == kInvalidHandle)
    {
        return mpSystem != nullptr ? mpSystem->getNextHandle() : kInvalidHandle;
    }
    if (mpSystem != nullptr)
    {
        mpSystem->checkNextHandle(handle);
    }
    return handle;
}

void ZKRParticleSimulator::reportOnce(char const* what)
{
    // One flag serves all messages: after the first report, a different problem in the same
    // simulator stays silent too.
    if (mReported)
    {
        return;
    }
    mReported = true;
    std::string const text = std::string("Particle simulator: ") + what + ".";
    ZKRParticleErrors::report(text.c_str());
}

template <class Part> void ZKRParticleSimulator::bindLate(Part& part)
{
    // A part joining a running simulator takes its channels now and the records are laid out
    // again, so a channel it adds has its place at once (a changed layout starts the live
    // particles' records at zero, as a rebuilt stream does).
    if (mpStream != nullptr)
    {
        part.bind(mpStream);
        mpStream->allocate(mpStream->getCapacity());
    }
}

ZKUHandle ZKRParticleSimulator::addEmitter(ZKRParticleEmitter* emitter, bool newHandle)
{
    if (mEmitters.full())
    {
        reportOnce("more than 16 emitters; the extra ones are left out");
        // Ownership passes even on refusal, so the caller must not use the emitter after getting
        // kInvalidHandle.
        delete emitter;
        return kInvalidHandle;
    }
    mEmitters.push_back(emitter);
    bindLate(*emitter);
    emitter->setHandle(applyHandleRule(emitter->getHandle(), newHandle));
    return emitter->getHandle();
}

ZKUHandle ZKRParticleSimulator::addModifier(ZKRParticleModifier* modifier, bool newHandle)
{
    if (mModifiers.full())
    {
        reportOnce("more than 16 modifiers; the extra ones are left out");
        delete modifier;
        return kInvalidHandle;
    }
    modifier->setHandle(applyHandleRule(modifier->getHandle(), newHandle));
    std::size_t at = 0;
    // Passing equal keys as well keeps modifiers with the same key in the order they were added: a
    // new key 0 among 0, 0, 5 goes in at position 2.
    while (at < mModifiers.size() && mModifiers[at]->getOrderKey() <= modifier->getOrderKey())
    {
        ++at;
    }
    mModifiers.insert(at, modifier);
    bindLate(*modifier);
    return modifier->getHandle();
}

ZKUHandle ZKRParticleSimulator::setRenderer(ZKRParticleRenderer* renderer, bool newHandle)
{
    // The old renderer goes even when the new one is null, which is how a renderer is removed. The
    // argument must not be the renderer already set.
    delete mpRenderer;
    mpRenderer = renderer;
    if (mpRenderer == nullptr)
    {
        return kInvalidHandle;
    }
    mpRenderer->setHandle(applyHandleRule(mpRenderer->getHandle(), newHandle));
    bindLate(*mpRenderer);
    return mpRenderer->getHandle();
}

void ZKRParticleSimulator::setSystem(ZKRParticleSystem* system, bool newHandles)
{
    mpSystem = system;
    // With newHandles false, parts that already have handles keep them and only those still
    // without one draw a handle from the new system.
    mHandle = applyHandleRule(mHandle, newHandles);
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        emitter->setHandle(applyHandleRule(emitter->getHandle(), newHandles));
    }
    for (ZKRParticleModifier* modifier : mModifiers)
    {
        modifier->setHandle(applyHandleRule(modifier->getHandle(), newHandles));
    }
    if (mpRenderer != nullptr)
    {
        mpRenderer->setHandle(applyHandleRule(mpRenderer->getHandle(), newHandles));
    }
}

ZKRParticleEmitter* ZKRParticleSimulator::getEmitter(ZKUHandle const& handle) const
{
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        if (emitter->getHandle() == handle)
        {
            return emitter;
        }
    }
    return nullptr;
}

void ZKRParticleSimulator::clearEmitters()
{
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        delete emitter;
    }
    mEmitters.clear();
}

void ZKRParticleSimulator::clearModifiers()
{
    for (ZKRParticleModifier* modifier : mModifiers)
    {
        delete modifier;
    }
    mModifiers.clear();
}

void ZKRParticleSimulator::clearAll()
{
    // The parts go before the stream because they were bound to it and may hold pointers to its
    // channels.
    clearModifiers();
    clearEmitters();
    delete mpRenderer;
    mpRenderer = nullptr;
    if (mpStream != nullptr)
    {
        if (mpSystem != nullptr)
        {
            mpSystem->releaseStream(mpStream);
        }
        else
        {
            delete mpStream;
        }
        mpStream = nullptr;
    }
    mLiveCount = 0;
}

void ZKRParticleSimulator::setTransform(ZKUTransform const& transform)
{
    // Local particles are moved as a whole when drawn, so only the render transform changes.
    // Otherwise the emitters take the transform and particles already born stay where they are.
    if (mLocalParticles)
    {
        mRenderTransform = transform;
        return;
    }
    setEmitterToWorld(transform);
}

void ZKRParticleSimulator::setEmitterToWorld(ZKUTransform const& transform)
{
    mEmitterToWorld = transform;
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        emitter->setEmitterToWorld(transform);
    }
}

bool ZKRParticleSimulator::collectGeometryData(IZKRProcessList& list)
{
    // The transform is passed by address, so a renderer that keeps the pointer depends on this
    // simulator staying alive.
    return mpRenderer != nullptr && mpRenderer->collectGeometryData(list, &mRenderTransform, mLiveCount);
}

bool ZKRParticleSimulator::postLoad()
{
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        emitter->postLoad(mpSystem);
    }
    for (ZKRParticleModifier* modifier : mModifiers)
    {
        modifier->postLoad(mpSystem);
    }
    if (mpRenderer != nullptr)
    {
        mpRenderer->postLoad(mpSystem);
    }
    return true;
}

bool ZKRParticleSimulator::loadFromXML(ZKUXMLNode const* node, IZKUResourceManager const& resources)
{
    if (node == nullptr)
    {
        return false;
    }
    clearAll();
    mHandle = static_cast<ZKUHandle>(node->getAttrUInt(ZKStringToken("handle"), 0xFFFFFFFFu));
    if (mpSystem != nullptr)
    {
        mpSystem->checkNextHandle(mHandle);
    }
    ZKRParticleParameter::List parameters;
    // Nothing is copied back after loadList: the list entries are the link between the node's
    // attributes and the simulator's own fields.
    getParameters(parameters);
    ZKRParticleParameter::loadList(parameters, node);
    static ZKStringToken const sEmitter("emitter");
    static ZKStringToken const sModifier("modifier");
    static ZKStringToken const sRenderer("renderer");
    for (ZKUXMLNode const* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (child->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        if (child->getName() == sEmitter)
        {
            if (ZKRParticleEmitter* const emitter = ZKRParticleEmitterFactory::readFromXML(child))
            {
                addEmitter(emitter, false);
            }
        }
        else if (child->getName() == sModifier)
        {
            if (ZKRParticleModifier* const modifier = ZKRParticleModifierFactory::readFromXML(child))
            {
                addModifier(modifier, false);
            }
        }
        else if (child->getName() == sRenderer)
        {
            // The last renderer element decides; one that cannot draw, reported by the factory,
            // leaves none rather than an earlier one the file replaced.
            setRenderer(ZKRParticleRendererFactory::readFromXML(child, resources), false);
        }
    }
    return true;
}

bool ZKRParticleSimulator::copy(ZKRParticleSimulator const& other)
{
    // The other simulator must not be this one, since everything here is destroyed first. Settings
    // and parts are copied, but live particles, stream and system are not, so the copy starts
    // empty and prerolls again.
    clearAll();
    mHandle = other.mHandle;
    mDieWhenEmpty = other.mDieWhenEmpty;
    mPreroll = other.mPreroll;
    mLocalParticles = other.mLocalParticles;
    mPrerolled = false;
    mRenderTransform.makeIdentity();
    mEmitterToWorld.makeIdentity();
    for (ZKRParticleEmitter const* emitter : other.mEmitters)
    {
        ZKRParticleEmitter* const made = ZKRParticleEmitterFactory::clone(emitter);
        if (made == nullptr)
        {
            // Parts made so far stay in place on failure; clone then deletes the whole simulator.
            return false;
        }
        addEmitter(made, false);
    }
    for (ZKRParticleModifier const* modifier : other.mModifiers)
    {
        ZKRParticleModifier* const made = ZKRParticleModifierFactory::clone(modifier);
        if (made == nullptr)
        {
            return false;
        }
        addModifier(made, false);
    }
    if (other.mpRenderer == nullptr)
    {
        return true;
    }
    ZKRParticleRenderer* const renderer = ZKRParticleRendererFactory::clone(other.mpRenderer);
    if (renderer == nullptr)
    {
        return false;
    }
    setRenderer(renderer, false);
    return true;
}

ZKRParticleSimulator* ZKRParticleSimulator::clone(ZKRParticleSimulator const* other)
{
    if (other == nullptr)
    {
        return nullptr;
    }
    auto* const made = new (kAllocBucketSimulator) ZKRParticleSimulator;
    if (made == nullptr || !made->copy(*other))
    {
        delete made;
        return nullptr;
    }
    return made;
}
