/*
 * Each check makes a fresh draw; no result is kept between checks.
 */
#include "logic/rules/ZKRandomChanceComparison.h"

#include "core/math/ZKURandom.h"

bool ZKRandomChanceComparison::compare()
{
    return static_cast<unsigned int>(ZKURandom().getRandomInteger(0, 99)) <
           static_cast<unsigned int>(mPercent);
}
