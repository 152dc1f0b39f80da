/*
 * Adds one per matching instance and never resets, so a fresh count needs a new counter; an empty
 * family matches instances without the token.
 */
#include "game/animal/QXAnimalWithFamilyCounter.h"

#include "game/animal/QXAnimalPredicateStar.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

void QXAnimalWithFamilyCounter::operate(IZKPropertyMap& instance)
{
    if (!QXAnimalPredicateStar::isStar(instance) &&
        instance.getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString) == mFamily)
    {
        ++mCount;
    }
}
