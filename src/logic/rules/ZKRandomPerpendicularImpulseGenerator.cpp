/*
 * Draws a signed weight for x and one for z, scales them so that their sizes add up to the
 * horizontal share, and multiplies the whole vector by the force.
 */
#include "logic/rules/ZKRandomPerpendicularImpulseGenerator.h"

#include "core/math/ZKURandom.h"

#include <cmath>

namespace
{
// A weight of 0..1 with a random sign, drawn sign first.
struct SignedWeight
{
    float sign;
    float weight;

    static SignedWeight draw(ZKURandom const& random)
    {
        float const sign = random.getRandomInteger(0, 2) != 0 ? 1.0f : -1.0f;
        return {sign, random.getRandomFloat(0.0f, 1.0f)};
    }
};
} // namespace

ZKUVector3 ZKRandomPerpendicularImpulseGenerator::generate(ZKUVector3 /*direction*/) const
{
    ZKURandom const random;
    SignedWeight const x = SignedWeight::draw(random);
    SignedWeight const z = SignedWeight::draw(random);
    float sum = x.weight + z.weight;
    // Keeps the division below from blowing up when both weights are almost 0; the sideways push
    // is then almost nothing.
    if (std::fabs(sum) <= 0.0055f)
    {
        sum = 1.0f;
    }
    float const horizontal = 1.0f - mUpwardShare;
    // With weights 0.3 and 0.1, an upward share of 0.2 and a force of 10, the sizes are 0.3 / 0.4
    // * 0.8 = 0.6 and 0.2, so the impulse is 6 and 2 sideways and 2 upward.
    ZKUVector3 const impulse(x.sign * x.weight / sum * horizontal, mUpwardShare,
                             z.sign * z.weight / sum * horizontal);
    return impulse * mForce;
}
