/*
 * Produces the particles' random numbers from one shared state, and a fast inverse square root
 * from the bits of a float.
 */
#include "render/particle/ZKRParticleMath.h"

#include <bit>
#include <cstdint>

namespace
{
int sParticleRandomState = ZKRParticleMath::kSeed;
}

float ZKRParticleMath::randZeroOne()
{
    constexpr int kModulus = 2147483647;
    constexpr int kQuotient = 127773;
    constexpr int kRemainder = 2836;
    // Splitting the state keeps the products within 32 bits: 127773 gives 0 - 2836, and adding the
    // modulus makes it 2147480811. A state of 0 would stay 0, so seeds run from 1 to 2147483646.
    int state = 16807 * (sParticleRandomState % kQuotient) - kRemainder * (sParticleRandomState / kQuotient);
    if (state < 0)
    {
        state += kModulus;
    }
    sParticleRandomState = state;
    return static_cast<float>(state) * 4.656612873e-10f;
}

void ZKRParticleMath::resetSeed(int seed)
{
    sParticleRandomState = seed;
}

float ZKRParticleMath::invSqrt(float x)
{
    auto const i = std::bit_cast<std::int32_t>(x);
    auto const y = std::bit_cast<float>(static_cast<std::int32_t>(0x5F375A86 - (i >> 1)));
    return y * (1.5f - 0.5f * x * y * y);
}
