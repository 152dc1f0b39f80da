/*
 * Turns the force of a mesh push into messages for one entity: first the impact property, then, if
 * the push is hard enough and the delay has passed, the play event. Both messages are built once
 * in the constructor and reused, and mLastSoundTime carries the delay from push to push.
 */
#include "entity/render/ZKOnMeshTransformSoundEffect.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"

namespace
{
ZKStringToken const& impactForceName()
{
    static ZKStringToken const sName("Collision_ImpactForce");
    return sName;
}
} // namespace

ZKOnMeshTransformSoundEffect::ZKOnMeshTransformSoundEffect(IZKUMessageHandler& bus,
                                                           IZKUTimekeeper const& timekeeper,
                                                           ZKStringToken const& eventName,
                                                           unsigned int entityGUID, float delayBetweenSounds,
                                                           float minimumForceToPlay)
    : mBus(bus), mTimekeeper(timekeeper), mEventName(eventName), mEntityGUID(entityGUID),
      mPlay(eventName, ZKStringToken()), mImpact(impactForceName(), ZKStringToken(), 0.0f),
      mDelayBetweenSounds(delayBetweenSounds), mMinimumForceToPlay(minimumForceToPlay)
{
}

void ZKOnMeshTransformSoundEffect::updateTransformModification(float force, ZKUVector3 const&)
{
    float const now = mTimekeeper.getTimeSinceStartup();
    if (force > 0.0f)
    {
        mImpact.setNumericValue(kImpactForceScale * force);
        mBus.dispatchTargetedMessage(mEntityGUID, mImpact);
    }
    // Both tests are strict: with a minimum of 1 and a delay of 0.5, a force of exactly 1 stays
    // silent, and so does a push exactly 0.5 after the last sound.
    if (force > mMinimumForceToPlay && now - mLastSoundTime > mDelayBetweenSounds)
    {
        mBus.dispatchTargetedMessage(mEntityGUID, mPlay);
        mLastSoundTime = mTimekeeper.getTimeSinceStartup();
    }
}

IZKRMeshTransformModifier* ZKOnMeshTransformSoundEffect::clone() const
{
    // The copy starts with its own mLastSoundTime of -1000, so its delay runs apart from this
    // one's.
    return new (kAllocBucketLoading) ZKOnMeshTransformSoundEffect(mBus, mTimekeeper, mEventName, mEntityGUID,
                                                                  mDelayBetweenSounds, mMinimumForceToPlay);
}
