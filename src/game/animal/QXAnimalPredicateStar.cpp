/*
 * Tests the flag in an animal's data that marks it as a star.
 */
#include "game/animal/QXAnimalPredicateStar.h"

#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"

bool QXAnimalPredicateStar::isStar(IZKPropertyMap const& animal)
{
    return animal.getBool(kIsStarAnimalToken, false);
}
