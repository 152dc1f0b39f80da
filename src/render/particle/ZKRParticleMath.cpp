#include "render/particle/ZKRParticleMath.h"

namespace
{
int sParticleRandomState = ZKRParticleMath::kSeed;
}

float ZKRParticleMath::randZeroOne()
{
    constexpr int kModulus = 2147483647;
    constexpr int kQuotient = 127773;
    constexpr int kRemainder = 2836;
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
