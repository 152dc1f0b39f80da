/*
 * Gives each new particle a random starting angle and a random spin rate in either direction.
 */
#include "render/particle/ZKRParticleSpin.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleSpin::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpAngle = stream->getAsOutput<float>("angle");
    mpSpinRate = stream->getAsOutput<float>("spinrate");
    return true;
}

// The sign of u picks the direction and its size the speed between the two rates. With rates 1 and
// 3, u = 0.5 gives 2 and u = -0.5 gives -2. The angle is drawn separately, from -pi to pi.
bool ZKRParticleSpin::initialize(int index, float)
{
    float const u = ZKRParticleMath::randPlusMinus();
    (*mpSpinRate)[index] = u >= 0.0f ? mMinRate + u * (mMaxRate - mMinRate) : u * (mMaxRate - mMinRate) - mMinRate;
    (*mpAngle)[index] = -3.1415927f + 6.2831855f * ZKRParticleMath::randZeroOne();
    return true;
}

bool ZKRParticleSpin::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("maxrate", 0, mMaxRate, 0);
    out.push_back(parameter);
    parameter.setValue("minrate", 1, mMinRate, 0);
    out.push_back(parameter);
    return true;
}
