#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleSystem.h"

#include <vector>

class ZKUTransform;

// A particle system whose emitters' spawn rate and speed can be scaled up to the values they were
// made with, and which can be pointed in a direction when its emitters have one. Emitters that
// finish and leave the system are dropped before the next write.
class ZKParameterizableParticleSystem
{
public:
    explicit ZKParameterizableParticleSystem(ZKURefCountedPtr<ZKRParticleSystem> system);

    // min(rate, the initial "ratetospawn") into every spawn-rate parameter.
    void setRateToSpawn(float rate);
    void setRateToSpawnAsPercentage(float fraction);
    // min(speed, the initial "maxspeed") into every "minspeed" and "maxspeed" parameter.
    void setSpeed(float speed);
    void setSpeedAsPercentage(float fraction);
    // At position, turned so that the emitters' own direction points along direction; a system
    // without a direction of its own is only moved.
    void setTransform(ZKUVector3 const& position, ZKUVector3 const& direction);
    void setTransform(ZKUTransform const& transform);

    ZKURefCountedPtr<ZKRParticleSystem> const& getParticleSystem() const { return mSystem; }

private:
    using Parameters =
        std::vector<ZKRParticleParameter, ZKAllocator<ZKRParticleParameter, kAllocBucketGeneral>>;

    void readEmitters();
    void readEmitter(ZKRParticleEmitter& emitter);
    // The parameters of the emitters the system holds now, read again when they changed.
    void followEmitters();
    static void writeAll(Parameters const& parameters, float value);

    ZKURefCountedPtr<ZKRParticleSystem> mSystem;
    ZKRParticleSystem::Emitters mEmitters;
    Parameters mRateParameters;
    Parameters mSpeedParameters;
    float mMaxRate = 0.0f;
    float mMaxSpeed = 0.0f;
    ZKUVector3 mBaseDirection;
    bool mOrientable = false;
};
