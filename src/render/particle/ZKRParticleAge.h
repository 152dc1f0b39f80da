#pragma once
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Ends particles: each draws a lifetime at birth and dies in the first frame that would take its age past it.
class ZKRParticleAge final : public ZKRParticleModifierKind<ZKRParticleAge>
{
public:
    ZKRParticleAge() : ZKRParticleModifierKind<ZKRParticleAge>(-1e33f) {}

    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 1; }

    bool modifyOne(float dt, int index)
    {
        float const age = (*mpAge)[index] + dt;
        float const life = (*mpLife)[index];
        if (age > life)
        {
            return false;
        }
        (*mpAge)[index] = age;
        (*mpTime)[index] = age / life;
        return true;
    }

private:
    float mMinLife = 1.5f;
    float mMaxLife = 2.0f;
    ZKRParticleChannel<float>* mpLife = nullptr;
    ZKRParticleChannel<float>* mpAge = nullptr;
    ZKRParticleChannel<float>* mpTime = nullptr;
};
