#pragma once
#include "core/math/ZKUHandle.h"
#include "core/math/ZKUTransform.h"
#include "render/particle/ZKRParticleModifier.h"
#include "render/particle/ZKRParticleParameter.h"
#include "render/particle/ZKRStaticVector.h"

class IZKRProcessList;
class IZKUResourceManager;
class ZKRParticleEmitter;
class ZKRParticleRenderer;
class ZKRParticleStream;
class ZKRParticleSystem;
class ZKUXMLNode;

// One population of particles: a stream, up to 16 emitters that make particles, up to 16
// modifiers (in ascending order of their order keys) that change and kill them, and at most one
// renderer. Each frame the modifiers run, then the emitters, then the renderer.
class ZKRParticleSimulator
{
public:
    static constexpr unsigned long kMaxEmitters = 16;
    static constexpr unsigned long kMaxModifiers = 16;
    using Emitters = ZKRStaticVector<ZKRParticleEmitter*, kMaxEmitters>;
    using Modifiers = ZKRStaticVector<ZKRParticleModifier*, kMaxModifiers>;
    using DeadSet = ZKRParticleModifier::DeadSet;
    // Particles each modifier batch covers.
    static constexpr int kBatchSize = 100;
    // Live particles one simulator holds at most: a file asking for more is disc data gone wrong,
    // and must not take all the memory there is.
    static constexpr int kMaxParticles = 32768;

    ZKRParticleSimulator() = default;
    virtual ~ZKRParticleSimulator();
    ZKRParticleSimulator(ZKRParticleSimulator const&) = delete;
    ZKRParticleSimulator& operator=(ZKRParticleSimulator const&) = delete;

    virtual void getParameters(ZKRParticleParameter::List& out);

    // One frame; false when the simulator is dead.
    bool update(float dt);
    // Binds the simulator's parts to a stream with room for a first batch of particles, unless it
    // has one; false when that fails. The manager does this as it takes a system on, so that the
    // first frames of a new system take nothing from the heaps while they are drawn.
    bool prepareStream();
    // The new particle's index, or -1 when the simulator is full (reported once) or the stream
    // could not grow to hold it.
    int addParticle();
    bool deleteParticle(int index);
    void removeDeadParticles(DeadSet const& dead);

    // Take the part over; the seventeenth emitter or modifier is refused (destroyed, handle -1).
    ZKUHandle addEmitter(ZKRParticleEmitter* emitter, bool newHandle);
    ZKUHandle addModifier(ZKRParticleModifier* modifier, bool newHandle);
    ZKUHandle setRenderer(ZKRParticleRenderer* renderer, bool newHandle);
    void setSystem(ZKRParticleSystem* system, bool newHandles);
    ZKRParticleEmitter* getEmitter(ZKUHandle const& handle) const;
    // Appends every emitter while the list has room.
    template <class List> void iterateEmitters(List& list) const
    {
        for (ZKRParticleEmitter* emitter : mEmitters)
        {
            list.push_back(emitter);
        }
    }
    void clearEmitters();
    void clearModifiers();
    void clearAll();

    void setTransform(ZKUTransform const& transform);
    void setEmitterToWorld(ZKUTransform const& transform);
    bool collectGeometryData(IZKRProcessList& list);
    bool postLoad();

    bool loadFromXML(ZKUXMLNode const* node, IZKUResourceManager const& resources);
    bool copy(ZKRParticleSimulator const& other);
    static ZKRParticleSimulator* clone(ZKRParticleSimulator const* other);

    // The scratch all simulators share for their modifier step.
    static void setupStaticData();
    static void teardownStaticData();

    int getLiveCount() const { return mLiveCount; }
    ZKRParticleStream* getStream() const { return mpStream; }
    Emitters const& getEmitters() const { return mEmitters; }
    Modifiers const& getModifiers() const { return mModifiers; }
    ZKRParticleRenderer* getRenderer() const { return mpRenderer; }
    ZKUHandle getHandle() const { return mHandle; }
    void setHandle(ZKUHandle handle) { mHandle = handle; }
    void setDieWhenEmpty(bool dieWhenEmpty) { mDieWhenEmpty = dieWhenEmpty; }
    void setPreroll(float seconds)
    {
        mPreroll = seconds;
        mPrerolled = false;
    }
    ZKUTransform const& getRenderTransform() const { return mRenderTransform; }

private:
    bool rebuildStream();
    // Lets the stream hold count particles.
    void growStream(int count);
    void modifierStep(float dt);
    void emitterStep(float dt);
    void initializeParticles(ZKRParticleEmitter& emitter, int first, int end, float dt);
    void step(float dt);
    ZKUHandle applyHandleRule(ZKUHandle handle, bool newHandle) const;
    template <class Part> void bindLate(Part& part);
    // One report per simulator, so a file asking too much is named once.
    void reportOnce(char const* what);

    ZKUTransform mRenderTransform;
    ZKUTransform mEmitterToWorld;
    Emitters mEmitters;
    Modifiers mModifiers;
    ZKRParticleRenderer* mpRenderer = nullptr;
    ZKRParticleStream* mpStream = nullptr;
    int mLiveCount = 0;
    ZKRParticleSystem* mpSystem = nullptr;
    ZKUHandle mHandle = kInvalidHandle;
    bool mDieWhenEmpty = true;
    float mPreroll = 0.0f;
    bool mPrerolled = false;
    bool mLocalParticles = false;
    bool mReported = false;
};
