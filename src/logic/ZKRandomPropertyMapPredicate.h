#pragma once
#include "logic/IZKPropertyMapPredicate.h"

class IZKURandom;

// Passes when a draw of the random source, uniform on [0, 1], is at most the chance.
class ZKRandomPropertyMapPredicate final : public IZKPropertyMapPredicate
{
public:
    ZKRandomPropertyMapPredicate(IZKURandom const& random, float chance) : mRandom(random), mChance(chance) {}

    bool check(IZKPropertyMap& map) override;

private:
    IZKURandom const& mRandom;
    float mChance;
};
