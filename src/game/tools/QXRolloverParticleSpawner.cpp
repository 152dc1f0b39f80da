/*
 * Keeps one particle effect following the pointer: update() asks the finder for a pick that
 * mAccepter takes, switches mParticles to the effect that pick names, then sets its transform and
 * spawn rate. No pick, or too slow a pointer in the speed-dependent kind, clears the current
 * effect and ends the update. Clearing is the path of update() and deactivate(); killing the
 * systems waits for the SettingDeactivated message that the constructor subscribes to.
 */
#include "game/tools/QXRolloverParticleSpawner.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/math/ZKUTransform.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "input/ZKCursorMotionInfo.h"
#include "physics/ZKRayPickOutput.h"

#include <cmath>

QXRolloverParticleSpawner::QXRolloverParticleSpawner(IZKUMessageHandler& bus, IZKUResourceManager const& resources,
                                                     IIALInputState const&, ZKCursorMotionInfo const& motion,
                                                     IZKRayPickOutputFinder const& finder,
                                                     ZKSurfaceTypeAttributeMapper const& surfaces,
                                                     ZKPropertyKey const& key, bool speedDependent)
    : ZKUListener(bus), mMotion(motion), mFinder(finder), mAccepter(surfaces, key),
      mParticles(bus, resources), mSpeedDependent(speedDependent)
{
    // The list holds a pointer into this object, which stays right because copying is deleted.
    mOperators.push_back(&mAccepter);
    bus.subscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

QXRolloverParticleSpawner::~QXRolloverParticleSpawner()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SettingDeactivated, this);
}

void QXRolloverParticleSpawner::deactivate()
{
    mParticles.clearCurrentParticles();
}

void QXRolloverParticleSpawner::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::SettingDeactivated)
    {
        mParticles.killParticleSystems();
    }
}

void QXRolloverParticleSpawner::update()
{
    // The speed test comes first, so a slow pointer costs no ray pick; a speed of exactly 10000
    // still counts as slow.
    ZKRayPickOutput const* const pick =
        !mSpeedDependent || mMotion.speed > kMinimumSpeed ? mFinder.findRayPickOutput(mOperators) : nullptr;
    if (pick == nullptr)
    {
        mParticles.clearCurrentParticles();
        return;
    }
    mParticles.setParticleSystem(mAccepter.getParticleSystemName(*pick));
    ZKParameterizableParticleSystem* const system = mParticles.getCurrentParticles();
    if (system == nullptr)
    {
        return;
    }
    updateParticleTransform(system, pick->position);
    if (mSpeedDependent)
    {
        // At speed 20000 this gives a rate of 2 and a particle speed of 0.5.
        system->setRateToSpawn(kRatePerSpeed * mMotion.speed);
        system->setSpeed(kParticleSpeedPerSpeed * mMotion.speed);
    }
    else
    {
        system->setRateToSpawnAsPercentage(1.0f);
    }
}

void QXRolloverParticleSpawner::updateParticleTransform(ZKParameterizableParticleSystem* system,
                                                        ZKUVector3 const& position) const
{
    constexpr float kStill = 0.0055f;
    ZKUVector3 const& direction = mMotion.direction;
    // With nearly no movement on any axis there is no heading to orient by, so the effect is just
    // moved to the pick.
    if (std::fabs(direction.x) <= kStill && std::fabs(direction.y) <= kStill && std::fabs(direction.z) <= kStill)
    {
        ZKUTransform transform;
        transform.setTranslation(position);
        system->setTransform(transform);
        return;
    }
    system->setTransform(position, direction);
}
