#pragma once
#include "render/particle/IZKRParticleWaterSurface.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleEmitterConeAnim.h"

// An animated cone on the water: it emits only while its centre is at the surface, lays its
// particles on the surface and can turn them to face the way they travel.
class ZKRParticleEmitterWaterWake final : public ZKRParticleEmitterConeAnim
{
public:
    // Particles start this far above the water, so that they do not fight with it in depth.
    static constexpr float kLift = 0.0055f;

    explicit ZKRParticleEmitterWaterWake(IZKRParticleWaterSurface const& water) : mWater(water) {}

    bool bind(ZKRParticleStream* stream) override;
    bool emit(float dt, ZKRParticleSimulator* simulator) override;
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override;
    void getParameters(Parameters& out) override;

    static int getStaticType() { return 6; }
    void setEmitAligned(bool aligned) { mEmitAligned = aligned; }

private:
    // On the water's surface, just above it.
    void randomSpawnPosition(ZKUVector3& out) const override;
    void born(int index, ZKUVector3 const& direction) override;
    float alignedAngle(ZKUVector3 const& direction) const;

    IZKRParticleWaterSurface const& mWater;
    ZKRParticleChannel<float>* mpAngle = nullptr;
    bool mEmitAligned = false;
};
