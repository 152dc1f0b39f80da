/*
 * Makes a fresh draw on each check, whatever the map holds.
 */
#include "logic/ZKRandomPropertyMapPredicate.h"

#include "core/math/IZKURandom.h"

bool ZKRandomPropertyMapPredicate::check(IZKPropertyMap&)
{
    // The bound is inclusive: a chance of 0 still passes on a draw of exactly 0.
    return mRandom.getRandomFloat() <= mChance;
}
