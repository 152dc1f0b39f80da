#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleModifier.h"
#include "render/particle/ZKRParticleStream.h"

// Shakes one vector channel of every particle sideways at random each frame: a random walk in x
// and z whose step grows with the frame time, for leaves, snow and ash. The vertical is left alone.
template <class Kind> class ZKRParticleFlutter : public ZKRParticleModifierKind<Kind>
{
public:
    ZKRParticleFlutter() : ZKRParticleModifierKind<Kind>(0.0f) {}

    bool bind(ZKRParticleStream* stream) override
    {
        ZKRParticleModifier::bind(stream);
        mpTarget = stream->getAsOutput<ZKUVector3>(Kind::kChannel);
        return true;
    }
    bool initialize(int, float) override { return true; }
    bool getParameters(ZKRParticleModifier::Parameters& out) override
    {
        ZKRParticleModifier::getParameters(out);
        ZKRParticleParameter parameter;
        parameter.setValue("accel", 0, mStrength, 0);
        out.push_back(parameter);
        return true;
    }

    bool modifyOne(float dt, int index)
    {
        // The first draw goes to z, the second to x.
        float const toZ = ZKRParticleMath::randPlusMinus();
        float const toX = ZKRParticleMath::randPlusMinus();
        ZKUVector3& target = (*mpTarget)[index];
        target.x += dt * mStrength * toX;
        target.z += dt * mStrength * toZ;
        return true;
    }

private:
    ZKRParticleChannel<ZKUVector3>* mpTarget = nullptr;
    float mStrength = -9.0f;
};
