#pragma once
#include "render/particle/ZKRParticleEmitterCone.h"
#include "render/particle/ZKRTrashAnim.h"

// A cone whose rate follows a birth-rate key animation; a birth rate that is not looped ends the
// emitter when its keys run out.
class ZKRParticleEmitterConeAnim : public ZKRParticleEmitterCone
{
public:
    ZKRParticleEmitterConeAnim() = default;

    bool emit(float dt, ZKRParticleSimulator* simulator) override;
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override;
    void reset() override;
    ZKRParticleEmitter* trigger(ZKUTransform const* transform) override;
    void getAnimations(ZKRTrashAnimBase::List& out) override;
    bool isLooping() const override { return mBirthRate.isLooped(); }

    static int getStaticType() { return 4; }
    ZKRTrashAnim& getBirthRate() { return mBirthRate; }

private:
    ZKRTrashAnim mBirthRate{"birthrate"};
};
