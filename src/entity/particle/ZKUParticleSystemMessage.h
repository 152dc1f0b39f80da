#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "render/particle/ZKRParticleSystem.h"

// "RegisterParticleSystem" and "UnregisterParticleSystem": a particle system to hand to the
// particle manager or take from it. Only built in code and dispatched at once.
class ZKUParticleSystemMessage : public ZKUMessage
{
public:
    static constexpr eAllocBucket kAllocBucketParticles = static_cast<eAllocBucket>(41);

    ZKUParticleSystemMessage(unsigned int typeId, ZKURefCountedPtr<ZKRParticleSystem> system)
        : ZKUMessage(typeId), mSystem(std::move(system))
    {
    }

    ZKUMessage* clone() const override;
    void loadXML(ZKUXMLNode const&) override {}
    void loadFromPropertyMap(IZKPropertyMap const&) override {}

    ZKURefCountedPtr<ZKRParticleSystem> const& getParticleSystem() const { return mSystem; }

private:
    ZKURefCountedPtr<ZKRParticleSystem> mSystem;
};
