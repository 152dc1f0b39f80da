#pragma once
#include "core/math/ZKUHandle.h"
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "render/particle/ZKRParticleEmitter.h"
#include "render/particle/ZKRStaticVector.h"

class ZKRParticleSimulator;
class ZKRParticleStream;
class ZKUResourceName;
class ZKUTransform;

// A running particle effect made from a particle-system description. It draws and updates only
// while the particle manager holds it.
class ZKRParticleSystem : public ZKURefCounted
{
public:
    static constexpr unsigned long kMaxEmitters = 16;
    using Emitters = ZKRStaticVector<ZKRParticleEmitter*, kMaxEmitters>;

    virtual ~ZKRParticleSystem() = default;
    virtual void setTransform(ZKUTransform const& transform) = 0;
    // A system that dies when empty is dropped by the manager once its last particle is gone.
    virtual void setDieWhenEmpty(bool dieWhenEmpty) = 0;
    // Stops spawning; live particles play out.
    virtual void killEmittersNow() = 0;
    virtual void iterateEmitters(Emitters& out) = 0;
    // A new system like this one, not yet held by the manager.
    virtual ZKURefCountedPtr<ZKRParticleSystem> clone() const = 0;
    virtual ZKUResourceName const& getResourceName() const = 0;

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

protected:
    void resetHandles() { mNextHandle = 0; }

private:
    ZKUHandle mNextHandle = 0;
    bool mDrawn = true;
};
