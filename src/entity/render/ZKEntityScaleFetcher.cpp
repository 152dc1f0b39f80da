/*
 * Reads the adult and baby scale limits from an entity's properties and carries a scale from one
 * age's range to the other's. The mapping is linear and keeps the relative place within the range.
 */
#include "entity/render/ZKEntityScaleFetcher.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
// Where scale stands in [fromMin, fromMax], placed in [toMin, toMax]. An empty source range
// leaves no place to keep: the target's minimum.
float mapRange(float scale, float fromMin, float fromMax, float toMin, float toMax)
{
    float const span = fromMax - fromMin;
    // Guards the division below.
    if (span == 0.0f)
    {
        return toMin;
    }
    // With 1.5 in [1, 2] and a target of [0.2, 0.6], the place is 0.5 and the result 0.4. Nothing
    // is clamped: a scale outside the source range lands outside the target range.
    return toMin + (scale - fromMin) / span * (toMax - toMin);
}
} // namespace

void ZKEntityScaleFetcher::getEntityMinMaxScale(IZKPropertyMap const& entity, float& min, float& max)
{
    if (entity.getBool(kIsBabyAnimalToken, false))
    {
        getMinMaxBabyScale(entity, min, max);
    }
    else
    {
        getMinMaxAdultScale(entity, min, max);
    }
}

void ZKEntityScaleFetcher::getEntityFullMinMaxScale(IZKPropertyMap const& entity, float& min, float& max)
{
    getMinMaxAdultScale(entity, min, max);
}

void ZKEntityScaleFetcher::getMinMaxAdultScale(IZKPropertyMap const& entity, float& min, float& max)
{
    min = entity.getFloat(kAdultAnimalMinScaleToken, 1.0f);
    max = entity.getFloat(kAdultAnimalMaxScaleToken, 1.0f);
}

void ZKEntityScaleFetcher::getMinMaxBabyScale(IZKPropertyMap const& entity, float& min, float& max)
{
    min = entity.getFloat(kBabyAnimalMinScaleToken, 1.0f);
    max = entity.getFloat(kBabyAnimalMaxScaleToken, 1.0f);
}

float ZKEntityScaleFetcher::mapScaleToOppositeAge(IZKPropertyMap const& entity, float scale)
{
    float adultMin = 0.0f;
    float adultMax = 0.0f;
    float babyMin = 0.0f;
    float babyMax = 0.0f;
    getMinMaxAdultScale(entity, adultMin, adultMax);
    getMinMaxBabyScale(entity, babyMin, babyMax);
    // The scale alone decides the direction, not the entity's age. The adult range is tested first
    // with both ends included, so where the ranges overlap a scale counts as adult.
    if (adultMin <= scale && scale <= adultMax)
    {
        return mapRange(scale, adultMin, adultMax, babyMin, babyMax);
    }
    return mapRange(scale, babyMin, babyMax, adultMin, adultMax);
}
