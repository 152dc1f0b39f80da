/*
 * Runs the animated cone on a water surface: the cone's centre and velocity base are projected
 * onto the water for the length of one step, each start point is projected and lifted, and a new
 * particle can be turned to its flight direction. Away from the water it spawns nothing and its
 * birth rate is not advanced.
 */
#include "render/particle/ZKRParticleEmitterWaterWake.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleEmitterWaterWake::bind(ZKRParticleStream* stream)
{
    if (!ZKRParticleEmitterConeAnim::bind(stream))
    {
        return false;
    }
    // Optional: without an angle channel bind still succeeds and born writes nothing.
    mpAngle = stream->getAsOutput<float>("angle");
    return true;
}

bool ZKRParticleEmitterWaterWake::canConvertTo(int type) const
{
    return type == getStaticType() || ZKRParticleEmitterConeAnim::canConvertTo(type);
}

void ZKRParticleEmitterWaterWake::getParameters(Parameters& out)
{
    ZKRParticleEmitterConeAnim::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setBool("emit aligned", 14, mEmitAligned, 0);
    out.push_back(parameter);
}

void ZKRParticleEmitterWaterWake::randomSpawnPosition(ZKUVector3& out) const
{
    randomConePosition(out);
    mWater.projectOnWaterSurface(out, out);
    // Must follow the projection, which would otherwise take the lift away again.
    out.y += kLift;
}

float ZKRParticleEmitterWaterWake::alignedAngle(ZKUVector3 const& direction) const
{
    if (!mEmitAligned)
    {
        return 0.0f;
    }
    ZKUVector3 axis;
    float angle = 0.0f;
    ZKUVector3::kVectorAxisZ.calcAngleOfRotation(direction, axis, angle);
    // A turn about an axis that points down equals the opposite turn about the reversed axis, so
    // the sign tells the two sides apart.
    return axis.y < 0.0f ? -angle : angle;
}

void ZKRParticleEmitterWaterWake::born(int index, ZKUVector3 const& direction)
{
    if (mpAngle != nullptr)
    {
        (*mpAngle)[index] = alignedAngle(direction);
    }
}

bool ZKRParticleEmitterWaterWake::emit(float dt, ZKRParticleSimulator* simulator)
{
    ZKRTrashAnim& birthRate = getBirthRate();
    if (!mWater.isPointNearSurface(mWorldInitialPosition))
    {
        // A wake that loops waits for the water; one that does not ends when it leaves it.
        return birthRate.isLooped() && !birthRate.isFinished();
    }
    // Kept so that the next step's surface test sees the emitter's real position, not the
    // projected one.
    ZKUVector3 const initialPosition = mWorldInitialPosition;
    ZKUVector3 const velocityBase = mWorldVelocityBase;
    mWater.projectOnWaterSurface(initialPosition, mWorldInitialPosition);
    mWater.projectOnWaterSurface(velocityBase, mWorldVelocityBase);
    if (birthRate.hasKeys())
    {
        mRateToSpawn = birthRate.evaluate(dt);
    }
    if (mProbability > 0.0f)
    {
        spawn(dt, simulator);
    }
    mWorldInitialPosition = initialPosition;
    mWorldVelocityBase = velocityBase;
    return !birthRate.isFinished();
}
