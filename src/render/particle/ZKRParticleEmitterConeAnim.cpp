/*
 * Feeds the birth-rate animation into the cone's spawn rate before each step's spawning and ends
 * the emitter once the animation reports that it has finished. A trigger leaves this emitter alone
 * and returns a clone whose animation is started afresh.
 */
#include "render/particle/ZKRParticleEmitterConeAnim.h"

#include "render/particle/ZKRParticleEmitterFactory.h"

bool ZKRParticleEmitterConeAnim::emit(float dt, ZKRParticleSimulator* simulator)
{
    // Without keys the rate stays as it was, which after reset is 0.
    if (mBirthRate.hasKeys())
    {
        mRateToSpawn = mBirthRate.evaluate(dt);
    }
    bool const going = ZKRParticleEmitterCone::emit(dt, simulator);
    return going && !mBirthRate.isFinished();
}

bool ZKRParticleEmitterConeAnim::canConvertTo(int type) const
{
    return type == getStaticType() || ZKRParticleEmitterCone::canConvertTo(type);
}

void ZKRParticleEmitterConeAnim::reset()
{
    mRateToSpawn = 0.0f;
    mBirthRate.start();
    ZKRParticleEmitterCone::reset();
}

ZKRParticleEmitter* ZKRParticleEmitterConeAnim::trigger(ZKUTransform const* transform)
{
    ZKRParticleEmitter* const made = ZKRParticleEmitterFactory::clone(this);
    if (made == nullptr || !made->canConvertTo(getStaticType()))
    {
        // Covers both a failed clone, where deleting null does nothing, and one of an unexpected
        // kind, which the cast below could not take.
        delete made;
        return nullptr;
    }
    auto* const clone = static_cast<ZKRParticleEmitterConeAnim*>(made);
    if (transform != nullptr)
    {
        clone->setEmitterToWorld(*transform);
    }
    clone->mBirthRate.start();
    return clone;
}

void ZKRParticleEmitterConeAnim::getAnimations(ZKRTrashAnimBase::List& out)
{
    ZKRParticleEmitterCone::getAnimations(out);
    out.push_back(&mBirthRate);
}
