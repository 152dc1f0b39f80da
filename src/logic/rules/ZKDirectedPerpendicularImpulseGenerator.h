#pragma once
#include "logic/rules/IZKImpulseGenerator.h"

// Pushes along the direction with a share of upward lift: ((0, 1, 0) * share + d * (1 - share)) *
// force. A negative force pushes away, and turns the lift downward too.
class ZKDirectedPerpendicularImpulseGenerator final : public IZKImpulseGenerator
{
public:
    ZKDirectedPerpendicularImpulseGenerator(float force, float upwardShare)
        : mForce(force), mUpwardShare(upwardShare)
    {
    }

    ZKUVector3 generate(ZKUVector3 direction) const override
    {
        return (kUp * mUpwardShare + direction * (1.0f - mUpwardShare)) * mForce;
    }

private:
    static constexpr ZKUVector3 kUp{0.0f, 1.0f, 0.0f};

    float mForce;
    float mUpwardShare;
};
