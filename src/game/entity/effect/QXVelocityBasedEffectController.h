#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "entity/ZKController.h"
#include "entity/particle/ZKSwitchableParticleManager.h"
#include "game/sound/QXLoopingEntitySoundPlayer.h"

#include <functional>
#include <map>

class IZKPhysicsComponent;
class IZKURandom;

// Scales a particle system and a looping sound with the entity's squared speed between
// "MinSpeed" and "MaxSpeed" (both squared-speed units). "ChangeVelocityParticles" switches to a
// random other of its systems, firing that system's "switch" effect; "EnableVelocityEffects" turns
// it on and off.
class QXVelocityBasedEffectController : public ZKController
{
public:
    using SwitchParticles =
        std::map<ZKUResourceName, ZKUResourceName, std::less<>,
                 ZKAllocator<std::pair<ZKUResourceName const, ZKUResourceName>, static_cast<eAllocBucket>(13)>>;
    // One of the description's "ParticleToSwitchParticleMap" pairs; an empty switch name fires
    // nothing.
    struct Pair
    {
        ZKUResourceName particles;
        ZKUResourceName switchParticles;
    };
    struct Settings
    {
        float minSpeed = 2.0f;
        float maxSpeed = 10.0f;
        bool enabled = true;
        ZKStringToken startSound;
        ZKStringToken endSound;
    };
    static constexpr float kBaseRate = 0.25f;

    // pairs holds at least one entry.
    template <class Pairs>
    QXVelocityBasedEffectController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                    ZKURefCountedPtr<IZKPhysicsComponent> physics, IZKUResourceManager const& resources,
                                    IZKURandom const& random, Settings const& settings, Pairs const& pairs)
        : QXVelocityBasedEffectController(bus, id, entity, std::move(physics), resources, random, settings)
    {
        for (Pair const& pair : pairs)
        {
            addParticles(pair);
        }
        mParticles.switchToRandomParticleSystem(mRandom);
    }
    ~QXVelocityBasedEffectController() override;

    void update() override;
    void processMessage(ZKUMessage const& message) override;
    void changeVelocityParticles();

private:
    QXVelocityBasedEffectController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                    ZKURefCountedPtr<IZKPhysicsComponent> physics, IZKUResourceManager const& resources,
                                    IZKURandom const& random, Settings const& settings);
    void addParticles(Pair const& pair);
    void setSpawnRate(float rate) const;

    IZKUMessageHandler& mBus;
    SwitchParticles mSwitchParticles;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKPhysicsComponent> mPhysics;
    ZKSwitchableParticleManager mParticles;
    IZKURandom const& mRandom;
    float mMinSpeed;
    float mInverseRange;
    bool mEnabled;
    QXLoopingEntitySoundPlayer mSound;
};
