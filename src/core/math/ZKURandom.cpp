/*
 * Shapes draws of the shared runtime generator into ranges, fractions and indices.
 */
#include "core/math/ZKURandom.h"

#include "core/math/ZKRuntimeRand.h"

namespace
{
constexpr float kScale = 1.0f / ZKRuntimeRand::kRandMax;
}

int ZKURandom::getRandomInteger() const
{
    return ZKRuntimeRand::rand();
}

float ZKURandom::getRandomFloat() const
{
    return static_cast<float>(ZKRuntimeRand::rand()) * kScale;
}

int ZKURandom::getRandomInteger(int a, int b) const
{
    // b itself is never drawn: 3 and 7 give 3 to 6, and an empty or reversed range gives a.
    if (b <= a)
    {
        return a;
    }
    // The span of two ints may exceed int; the draw modulo the span always fits.
    long long const span = static_cast<long long>(b) - a;
    return a + static_cast<int>(ZKRuntimeRand::rand() % span);
}

float ZKURandom::getRandomFloat(float a, float b) const
{
    return a + (b - a) * static_cast<float>(ZKRuntimeRand::rand()) / ZKRuntimeRand::kRandMax;
}

int ZKURandom::chooseIndex(unsigned long n) const
{
    if (n < 2)
    {
        return 0;
    }
    // Splits the draws into n equal buckets by division; the + 1 keeps the largest draw below n.
    // Were kRandMax 99 and n 3, buckets would hold 34 draws and 99 would give 2.
    return static_cast<int>(static_cast<unsigned long>(ZKRuntimeRand::rand()) /
                            (ZKRuntimeRand::kRandMax / n + 1));
}

void ZKURandom::setRandomSeed(unsigned int seed)
{
    ZKRuntimeRand::srand(seed);
}
