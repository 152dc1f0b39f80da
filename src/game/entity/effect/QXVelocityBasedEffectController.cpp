/*
 * Turns the entity's squared speed into a particle rate, a particle speed and a running or silent
 * loop. The work is done in update(), while messages change which system is current and whether
 * update() does anything at all. Disabling stops the sound and zeroes the rate at once, because
 * update() then returns early; enabling only sets the flag and leaves the next update to start
 * things again.
 */
#include "game/entity/effect/QXVelocityBasedEffectController.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/IZKEntity.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "game/app/registry/QXMessageTypes.h"
#include "physics/IZKPhysicsComponent.h"

#include <cmath>

// physics must not be null, since update() uses it unchecked. The inverse range is worked out once
// here: limits of 2 and 10 give 0.125, and limits that are practically equal give 1 instead of a
// division by zero.
QXVelocityBasedEffectController::QXVelocityBasedEffectController(IZKUMessageHandler& bus, unsigned int id,
                                                                 ZKEntityHandle const& entity,
                                                                 ZKURefCountedPtr<IZKPhysicsComponent> physics,
                                                                 IZKUResourceManager const& resources,
                                                                 IZKURandom const& random, Settings const& settings)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mPhysics(std::move(physics)), mParticles(bus, resources),
      mRandom(random), mMinSpeed(settings.minSpeed),
      mInverseRange(std::fabs(settings.maxSpeed - settings.minSpeed) <= kEpsilon
                        ? 1.0f
                        : 1.0f / (settings.maxSpeed - settings.minSpeed)),
      mEnabled(settings.enabled), mSound(bus, settings.startSound, settings.endSound, entity.getGUID())
{
    bus.subscribeToTargetedMessage(entity.getGUID(), QXMessageTypes::ChangeVelocityParticles, &getListener());
    bus.subscribeToTargetedMessage(entity.getGUID(), QXMessageTypes::EnableVelocityEffects, &getListener());
}

QXVelocityBasedEffectController::~QXVelocityBasedEffectController()
{
    mSound.endSound();
}

// The public constructor adds every pair before its first random switch, so that draw can reach
// all of them. If a name comes twice, the later valid switch name replaces the earlier one.
void QXVelocityBasedEffectController::addParticles(Pair const& pair)
{
    mParticles.addInactiveParticleSystem(pair.particles);
    if (pair.switchParticles.isValid())
    {
        mSwitchParticles[pair.particles] = pair.switchParticles;
    }
}

void QXVelocityBasedEffectController::setSpawnRate(float rate) const
{
    if (ZKParameterizableParticleSystem* const particles = mParticles.getCurrentParticles())
    {
        particles->setRateToSpawn(rate);
    }
}

void QXVelocityBasedEffectController::update()
{
    if (!mEnabled)
    {
        return;
    }
    ZKUVector3 velocity;
    mPhysics->getLinearVelocity(velocity);
    float const speedSqr = velocity.lengthSqr();
    ZKParameterizableParticleSystem* const particles = mParticles.getCurrentParticles();
    // The minimum is compared with the squared speed, so 2 is reached at a speed of about 1.41.
    // The sound is started or ended on every update, so the player has to accept repeated calls.
    if (speedSqr >= mMinSpeed)
    {
        mSound.startSound();
        // With limits of 2 and 10, a squared speed of 2 gives 0.25, 6 gives 0.75 and 10 gives
        // 1.25. The base rate keeps the effect visible right at the minimum.
        float const percentage = mInverseRange * (speedSqr - mMinSpeed) + kBaseRate;
        if (particles != nullptr)
        {
            particles->setRateToSpawnAsPercentage(percentage);
            particles->setSpeedAsPercentage(percentage);
        }
    }
    else
    {
        mSound.endSound();
        setSpawnRate(0.0f);
    }
    IZKEntity const* const entity = mEntity.getConst();
    if (particles != nullptr && entity != nullptr)
    {
        particles->setTransform(entity->getWorldTransform());
    }
}

void QXVelocityBasedEffectController::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ChangeVelocityParticles)
    {
        changeVelocityParticles();
        mSound.endSound();
        // Disabled, the loop stays silent: nothing would end it until the effects are enabled again.
        if (mEnabled)
        {
            // Ending and starting again restarts the loop for the new system. If the entity is too
            // slow, the next update ends it.
            mSound.startSound();
        }
    }
    else if (message.getTypeId() == QXMessageTypes::EnableVelocityEffects)
    {
        // The cast is unchecked, so senders of this type must use a ZKUBoolMessage, as
        // QXSpongeController does.
        mEnabled = static_cast<ZKUBoolMessage const&>(message).getValue();
        if (!mEnabled)
        {
            mSound.endSound();
            setSpawnRate(0.0f);
        }
    }
}

void QXVelocityBasedEffectController::changeVelocityParticles()
{
    // The switch happens even while disabled; only the one-off effect below is held back.
    mParticles.switchToRandomParticleSystem(mRandom);
    ZKParameterizableParticleSystem const* const particles = mParticles.getCurrentParticles();
    IZKEntity const* const entity = mEntity.getConst();
    if (!mEnabled || particles == nullptr || entity == nullptr)
    {
        return;
    }
    // The map is keyed by the system's resource name, so this looks up the effect of the system
    // just switched to, not of the one it replaced.
    auto const found = mSwitchParticles.find(particles->getParticleSystem()->getResourceName());
    if (found != mSwitchParticles.end())
    {
        mBus.dispatchMessage(ZKUParticleAtTransformEventMessage(entity->getWorldTransform(), found->second, false));
    }
}
