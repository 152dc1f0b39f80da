#pragma once
#include "core/math/IZKURandom.h"

// Draws from the runtime's shared generator (ZKRuntimeRand); holds no state of its own, so every
// instance and every direct caller of the generator advance the same sequence.
class ZKURandom final : public IZKURandom
{
public:
    int getRandomInteger() const override;
    float getRandomFloat() const override;
    int getRandomInteger(int a, int b) const override;
    float getRandomFloat(float a, float b) const override;
    int chooseIndex(unsigned long n) const override;

    static void setRandomSeed(unsigned int seed);
};
