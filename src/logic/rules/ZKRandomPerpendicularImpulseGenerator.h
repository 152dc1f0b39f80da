#pragma once
#include "logic/rules/IZKImpulseGenerator.h"

// Pushes upward by force * share and, with the rest of the force, in a random horizontal direction
// (|x| + |z| = force * (1 - share)); the given direction is not used.
class ZKRandomPerpendicularImpulseGenerator final : public IZKImpulseGenerator
{
public:
    ZKRandomPerpendicularImpulseGenerator(float force, float upwardShare)
        : mForce(force), mUpwardShare(upwardShare)
    {
    }

    ZKUVector3 generate(ZKUVector3 direction) const override;

private:
    float mForce;
    float mUpwardShare;
};
