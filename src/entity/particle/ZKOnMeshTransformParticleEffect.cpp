/*
 * Ties the lifetime of a particle system to a mesh modifier: registered on the bus at
 * construction, unregistered and deleted at destruction, with the modification amount setting its
 * output in between.
 */
#include "entity/particle/ZKOnMeshTransformParticleEffect.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/particle/ZKParameterizableParticleSystem.h"
#include "entity/particle/ZKUParticleSystemMessage.h"

ZKOnMeshTransformParticleEffect::ZKOnMeshTransformParticleEffect(IZKUMessageHandler& bus,
                                                                 ZKParameterizableParticleSystem* system)
    : mBus(bus), mpSystem(system)
{
    mBus.dispatchMessage(
        ZKUParticleSystemMessage(ZKUMsg::RegisterParticleSystem, mpSystem->getParticleSystem()));
    mpSystem->setRateToSpawn(0.0f);
}

ZKOnMeshTransformParticleEffect::~ZKOnMeshTransformParticleEffect()
{
    // Unregistering comes before the delete because the message takes its system pointer from
    // mpSystem.
    mBus.dispatchMessage(
        ZKUParticleSystemMessage(ZKUMsg::UnregisterParticleSystem, mpSystem->getParticleSystem()));
    delete mpSystem;
}

void ZKOnMeshTransformParticleEffect::updateTransformModification(float amount, ZKUVector3 const&)
{
    // The setters clamp the product: with an initial rate of 30, an amount of 0.5 asks for 50 and
    // gets 30, while 0.2 gets 20.
    mpSystem->setRateToSpawn(amount * kRateModifier);
    mpSystem->setSpeed(amount * kRateModifier);
}

IZKRMeshTransformModifier* ZKOnMeshTransformParticleEffect::clone() const
{
    ZKURefCountedPtr<ZKRParticleSystem> const& system = mpSystem->getParticleSystem();
    auto* const copy = new (kAllocBucketLoading)
        ZKParameterizableParticleSystem(system ? system->clone() : ZKURefCountedPtr<ZKRParticleSystem>());
    if (copy == nullptr)
    {
        return nullptr;
    }
    auto* const effect = new (kAllocBucketLoading) ZKOnMeshTransformParticleEffect(mBus, copy);
    if (effect == nullptr)
    {
        // Ownership passes only to a constructed effect, so without one the copy has to be freed
        // here.
        delete copy;
    }
    return effect;
}
