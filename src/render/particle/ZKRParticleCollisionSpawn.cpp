/*
 * Turns a particle that reaches the plane into new ones queued on a proxy emitter. After loading,
 * postLoad looks the proxy up by handle, and setEmitter registers a death callback on it, so the
 * raw pointer is dropped if the proxy dies first. From then on modifyOne calls spawnAt for each
 * crossing, and only while a proxy is held, which spawnAt relies on.
 */
#include "render/particle/ZKRParticleCollisionSpawn.h"

#include "render/particle/ZKRParticleEmitterProxy.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"
#include "render/particle/ZKRParticleSystem.h"

ZKRParticleCollisionSpawn::~ZKRParticleCollisionSpawn()
{
    // The proxy, no longer fed, ends at its next step.
    if (mpProxy != nullptr)
    {
        // The callback is a member of this object, so a registration left behind would point at
        // destroyed memory.
        mpProxy->removeDeathCallback(&mDeathObject);
    }
}

bool ZKRParticleCollisionSpawn::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpPosition = stream->getAsInput<ZKUVector3>("position", ZKUVector3(0.0f, 0.0f, 0.0f));
    return true;
}

bool ZKRParticleCollisionSpawn::getParameters(Parameters& out)
{
    // A held proxy names itself; without one the handle read from the file stays, so that the
    // clones a live system is made of still find their proxy when it post-loads them.
    if (mpProxy != nullptr)
    {
        mProxyHandle = static_cast<unsigned int>(mpProxy->getHandle());
    }
    ZKRParticleCollisionPlane::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("probability", 2, mProbability, 0);
    out.push_back(parameter);
    parameter.setValue("mintospawn", 3, mMinToSpawn, 0);
    out.push_back(parameter);
    parameter.setValue("maxtospawn", 4, mMaxToSpawn, 0);
    out.push_back(parameter);
    parameter.setValue("radius", 6, mRadius, 0);
    out.push_back(parameter);
    parameter.setValue("speed", 7, mSpeed, 0);
    out.push_back(parameter);
    parameter.setValue("velout", 8, mOutDirection, 0);
    out.push_back(parameter);
    parameter.setValue("velup", 9, mUpDirection, 0);
    out.push_back(parameter);
    parameter.setValue("veldir", 10, mNormalDirection, 0);
    out.push_back(parameter);
    parameter.setValue("velscale", 11, mVelocityScale, 0);
    out.push_back(parameter);
    parameter.setValue("proxy", 12, mProxyHandle, 0);
    out.push_back(parameter);
    parameter.setValue("offset", 13, mOffset, 0);
    out.push_back(parameter);
    return true;
}

void ZKRParticleCollisionSpawn::postLoad(ZKRParticleSystem* system)
{
    // 0xFFFFFFFF is the default handle and names no proxy; a proxy already held is then kept.
    if (system == nullptr || mProxyHandle == 0xFFFFFFFFu)
    {
        return;
    }
    // Only a proxy can be fed; a handle naming another kind, or nothing, leaves the spawner
    // without one, letting particles through.
    ZKRParticleEmitter* const emitter = system->getEmitter(static_cast<ZKUHandle>(mProxyHandle));
    if (emitter == nullptr || !emitter->canConvertTo(ZKRParticleEmitterProxy::getStaticType()))
    {
        setEmitter(nullptr, true);
        return;
    }
    // The kind check above is what makes this downcast valid.
    setEmitter(static_cast<ZKRParticleEmitterProxy*>(emitter), true);
}

bool ZKRParticleCollisionSpawn::setEmitter(ZKRParticleEmitterProxy* proxy, bool unregisterOld)
{
    // Setting the held proxy again changes nothing, so the callback is not registered twice.
    if (proxy == mpProxy)
    {
        return true;
    }
    // A proxy reporting its own death comes here with unregisterOld false, so its callbacks are
    // not changed during the notification.
    if (mpProxy != nullptr && unregisterOld)
    {
        mpProxy->removeDeathCallback(&mDeathObject);
    }
    mpProxy = nullptr;
    if (proxy == nullptr)
    {
        return false;
    }
    proxy->addDeathCallback(&mDeathObject);
    mpProxy = proxy;
    return true;
}

void ZKRParticleCollisionSpawn::spawnAt(ZKUVector3 const& position, float penetration)
{
    // A failed draw only skips the new particles; the old one still dies, as modifyOne returns
    // false either way.
    if (ZKRParticleMath::randZeroOne() > mProbability)
    {
        return;
    }
    // Moves the point back along the normal onto the plane, given a unit normal: with the default
    // plane, a height of -0.2 comes with a penetration of 0.2 and gives a base height of 0.
    ZKUVector3 const base = position + mNormal * penetration;
    float const r = ZKRParticleMath::randZeroOne();
    // The cast truncates, so adding 0.99 rounds nearly all fractions up without passing the
    // maximum: for limits 1 and 3, r = 0.25 gives 2.49 and so 2, and r = 0.75 gives 3.49 and so 3.
    int const count = static_cast<int>(mMinToSpawn + (mMaxToSpawn - mMinToSpawn) * r + 0.99f);
    for (int k = 0; k < count; ++k)
    {
        float const a = ZKRParticleMath::randZeroOne();
        float const b = ZKRParticleMath::randZeroOne();
        float const c = ZKRParticleMath::randZeroOne();
        // The out and up parts spread both ways, since 2a - 1 runs from -1 to 1, but the last part
        // runs from 0 to 1 and so keeps to one side.
        ZKUVector3 const v = mOutDirection * (mVelocityScale.x * (2.0f * a - 1.0f)) +
                             mUpDirection * (mVelocityScale.y * (2.0f * b - 1.0f)) +
                             mNormalDirection * (mVelocityScale.z * c);
        // The same v sets both the offset and the velocity, so with radius and speed of one sign
        // the particles fly outwards from the crossing point.
        mpProxy->queueParticle(base + v * mRadius + mNormal * mOffset, v * mSpeed);
    }
}
