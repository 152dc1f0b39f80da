#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleCollisionPlane.h"
#include "render/particle/ZKRParticleEmitter.h"

class ZKRParticleEmitterProxy;

// Removes particles that reach its plane and, by chance, has a few new ones born where they
// crossed, through a proxy emitter of the same system that it finds by handle after loading.
// Without a proxy it lets particles through.
class ZKRParticleCollisionSpawn final
    : public ZKRParticleModifierKind<ZKRParticleCollisionSpawn, ZKRParticleCollisionPlane>
{
public:
    ZKRParticleCollisionSpawn() = default;
    ~ZKRParticleCollisionSpawn() override;

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int, float) override { return true; }
    bool getParameters(Parameters& out) override;
    void postLoad(ZKRParticleSystem* system) override;
    static int getStaticType() { return 13; }

    // Holds proxy (null holds none); unregisterOld leaves the proxy held so far. False for null.
    bool setEmitter(ZKRParticleEmitterProxy* proxy, bool unregisterOld);
    ZKRParticleEmitterProxy* getEmitter() const { return mpProxy; }
    ZKUHandle getProxyHandle() const { return static_cast<ZKUHandle>(mProxyHandle); }

    bool modifyOne(float, int index)
    {
        if (mpProxy == nullptr)
        {
            return true;
        }
        ZKUVector3 const& position = (*mpPosition)[index];
        float const d = mNormal.dot(position) - mDist;
        if (d > 0.0f)
        {
            return true;
        }
        spawnAt(position, -d);
        return false;
    }

private:
    class DeathObject final : public ZKRParticleEmitter::DeathCBObject
    {
    public:
        explicit DeathObject(ZKRParticleCollisionSpawn& spawner) : mSpawner(spawner) {}
        void notifyDead(ZKRParticleEmitter const*) override { mSpawner.setEmitter(nullptr, false); }

    private:
        ZKRParticleCollisionSpawn& mSpawner;
    };

    void spawnAt(ZKUVector3 const& position, float penetration);

    ZKRParticleChannel<ZKUVector3> const* mpPosition = nullptr;
    float mProbability = 0.25f;
    float mMinToSpawn = 1.0f;
    float mMaxToSpawn = 3.0f;
    ZKUVector3 mOutDirection{1.0f, 0.0f, 0.0f};
    ZKUVector3 mUpDirection{0.0f, 1.0f, 0.0f};
    ZKUVector3 mNormalDirection{0.0f, 0.0f, 1.0f};
    ZKUVector3 mVelocityScale{1.0f, 1.0f, 0.0f};
    float mRadius = 1.0f;
    float mSpeed = 0.5f;
    float mOffset = 0.0f;
    ZKRParticleEmitterProxy* mpProxy = nullptr;
    unsigned int mProxyHandle = 0xFFFFFFFFu;
    DeathObject mDeathObject{*this};
};
