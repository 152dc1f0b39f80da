/*
 * Collects the spawn-rate and speed parameters of a system's emitters once, then writes new values
 * straight through them. Each rate or speed write first compares the emitters the system holds
 * with the remembered ones and reads the parameters again if they differ. The caps and the base
 * direction come out of the same reading pass. Without a system the parameter lists stay empty and
 * the writes do nothing.
 */
#include "entity/particle/ZKParameterizableParticleSystem.h"

#include "core/math/ZKUTransform.h"

#include <algorithm>
#include <cstring>

ZKParameterizableParticleSystem::ZKParameterizableParticleSystem(ZKURefCountedPtr<ZKRParticleSystem> system)
    : mSystem(std::move(system))
{
    if (mSystem)
    {
        mSystem->iterateEmitters(mEmitters);
        readEmitters();
    }
}

void ZKParameterizableParticleSystem::readEmitters()
{
    // Emptied first, since the lists hold entries of the previous emitters, which may have left
    // the system.
    mRateParameters.clear();
    mSpeedParameters.clear();
    for (ZKRParticleEmitter* emitter : mEmitters)
    {
        readEmitter(*emitter);
    }
}

void ZKParameterizableParticleSystem::followEmitters()
{
    if (!mSystem)
    {
        return;
    }
    ZKRParticleSystem::Emitters now;
    mSystem->iterateEmitters(now);
    // Compares count and order as well as the emitters themselves, so an unchanged system skips
    // the reading below.
    if (std::equal(now.begin(), now.end(), mEmitters.begin(), mEmitters.end()))
    {
        return;
    }
    // The caps stay those the system was made with.
    float const maxRate = mMaxRate;
    float const maxSpeed = mMaxSpeed;
    mEmitters = now;
    readEmitters();
    // Reading takes the caps from the current values, which earlier writes may have lowered. After
    // a rate of 0, for example, the cap would become 0 and the system could never spawn again, so
    // the saved caps are put back.
    mMaxRate = maxRate;
    mMaxSpeed = maxSpeed;
}

void ZKParameterizableParticleSystem::readEmitter(ZKRParticleEmitter& emitter)
{
    ZKRParticleEmitter::Parameters parameters;
    emitter.getParameters(parameters);
    ZKUVector3 initPos;
    ZKUVector3 velocityBase;
    auto const is = [](ZKRParticleParameter const& parameter, char const* label)
    { return std::strcmp(parameter.mLabel, label) == 0; };
    for (ZKRParticleParameter const& parameter : parameters)
    {
        if (is(parameter, "ratetospawn") && parameter.getFloat() != nullptr)
        {
            // The stored entry still reaches the emitter's own value through getFloat(), which is
            // how writeAll changes the emitter later.
            mRateParameters.push_back(parameter);
            mMaxRate = *parameter.getFloat();
        }
        else if (is(parameter, "minspeed") && parameter.getFloat() != nullptr)
        {
            mSpeedParameters.push_back(parameter);
        }
        else if (is(parameter, "maxspeed") && parameter.getFloat() != nullptr)
        {
            mSpeedParameters.push_back(parameter);
            mMaxSpeed = *parameter.getFloat();
        }
        else if (is(parameter, "initpos") && parameter.getVector() != nullptr)
        {
            initPos = *parameter.getVector();
        }
        else if (is(parameter, "velocity base") && parameter.getVector() != nullptr)
        {
            velocityBase = *parameter.getVector();
        }
    }
    // An initial position of (0, 0, 2) with a velocity base of (0, 0, 0) gives the direction (0,
    // 0, 1). If both are missing or equal, the difference is zero and the system counts as not
    // orientable.
    mBaseDirection = initPos - velocityBase;
    mBaseDirection.safeNormalize();
    mOrientable = !mBaseDirection.isPreciselyZero();
}

void ZKParameterizableParticleSystem::writeAll(Parameters const& parameters, float value)
{
    for (ZKRParticleParameter const& parameter : parameters)
    {
        *parameter.getFloat() = value;
    }
}

void ZKParameterizableParticleSystem::setRateToSpawn(float rate)
{
    followEmitters();
    // Only the upper end is limited; a negative rate passes through unchanged.
    writeAll(mRateParameters, std::min(rate, mMaxRate));
}

void ZKParameterizableParticleSystem::setRateToSpawnAsPercentage(float fraction)
{
    // With a cap of 40, a fraction of 0.5 gives 20, and fractions above 1 still end at 40.
    setRateToSpawn(fraction * mMaxRate);
}

void ZKParameterizableParticleSystem::setSpeed(float speed)
{
    followEmitters();
    writeAll(mSpeedParameters, std::min(speed, mMaxSpeed));
}

void ZKParameterizableParticleSystem::setSpeedAsPercentage(float fraction)
{
    setSpeed(fraction * mMaxSpeed);
}

void ZKParameterizableParticleSystem::setTransform(ZKUVector3 const& position, ZKUVector3 const& direction)
{
    ZKUTransform transform;
    if (mOrientable)
    {
        ZKUVector3 axis;
        float angle = 0.0f;
        mBaseDirection.calcAngleOfRotation(direction, axis, angle);
        transform.set(angle, axis);
    }
    transform.setTranslation(position);
    setTransform(transform);
}

void ZKParameterizableParticleSystem::setTransform(ZKUTransform const& transform)
{
    if (mSystem)
    {
        mSystem->setTransform(transform);
    }
}
