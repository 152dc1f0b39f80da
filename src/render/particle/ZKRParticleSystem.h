#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUHandle.h"
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/eAllocBucket.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRStaticVector.h"

class IZKRProcessList;
class ZKRParticleSimulator;
class ZKRParticleStream;

// A running particle effect made from a particle-system description: up to 16 simulators, whose
// parts are named by handles unique within the system. It updates and draws only while the
// particle manager holds it.
class ZKRParticleSystem : public ZKURefCounted
{
public:
    static constexpr unsigned long kMaxSimulators = 16;
    static constexpr unsigned long kMaxEmitters = 16;
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using Emitters = ZKRStaticVector<ZKRParticleEmitter*, kMaxEmitters>;
    using Simulators = ZKRStaticVector<ZKRParticleSimulator*, kMaxSimulators>;

    ZKRParticleSystem() = default;
    explicit ZKRParticleSystem(ZKUResourceName const& name) : mName(name) {}
    virtual ~ZKRParticleSystem();
    ZKRParticleSystem(ZKRParticleSystem const&) = delete;
    ZKRParticleSystem& operator=(ZKRParticleSystem const&) = delete;

    // Steps every simulator and drops the ones that end; false once none is left.
    bool update(float dt);
    // Gives every simulator its stream ahead of its first step.
    void prepareStreams();
    virtual void setTransform(ZKUTransform const& transform);
    // A system that dies when empty is dropped by the manager once its last particle is gone.
    virtual void setDieWhenEmpty(bool dieWhenEmpty);
    // Stops spawning; live particles play out.
    virtual void killEmittersNow();
    // The emitters of all simulators in order, as many as the list holds (a report names the rest).
    virtual void iterateEmitters(Emitters& out);
    // A new system like this one with the same handles, not yet held by the manager; null when a
    // simulator cannot be copied.
    virtual ZKURefCountedPtr<ZKRParticleSystem> clone() const;
    virtual ZKUResourceName const& getResourceName() const { return mName; }

    void collectGeometryData(IZKRProcessList& list);
    ZKRParticleEmitter* getEmitter(ZKUHandle const& handle) const;
    // Takes the simulator over; -1 for null, and for a seventeenth, which is destroyed with a report.
    ZKUHandle addSimulator(ZKRParticleSimulator* simulator, bool newHandles);
    void clearSims();
    bool postLoad();
    bool copy(ZKRParticleSystem const& other);
    Simulators const& getSimulators() const { return mSimulators; }
    int getLiveCount() const;
    ZKUTransform const& getTransform() const { return mTransform; }

    // The next handle for a part of this system.
    ZKUHandle getNextHandle() { return mNextHandle++; }
    // Keeps handles coming after one a part already holds.
    void checkNextHandle(ZKUHandle const& handle);
    // A new empty stream for a simulator of this system, which gives it back with releaseStream.
    ZKRParticleStream* requestStream(ZKRParticleSimulator const* simulator);
    void releaseStream(ZKRParticleStream* stream);

    // The manager collects geometry only of drawn systems.
    bool isDrawn() const { return mDrawn; }
    void setDrawn(bool drawn) { mDrawn = drawn; }

private:
    ZKUResourceName mName;
    Simulators mSimulators;
    ZKUHandle mNextHandle = 0;
    ZKUTransform mTransform;
    bool mDrawn = true;
};
