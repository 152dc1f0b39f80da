/*
 * Advances one shared state per draw, wrapping modulo 2^32.
 */
#include "core/math/ZKRuntimeRand.h"

unsigned int ZKRuntimeRand::sState = 1;

int ZKRuntimeRand::rand()
{
    sState = sState * 1103515245u + 12345u;
    // From state 1 the first draw is 16838.
    return static_cast<int>((sState >> 16) & kRandMax);
}

void ZKRuntimeRand::srand(unsigned int seed)
{
    sState = seed;
}
