#pragma once
#include "game/animal/QXAnimalPredicateStar.h"
#include "logic/IZKPredicate.h"

class IZKPropertyMap;

// Keeps the player's own animals: every one that is not a star animal.
class QXAnimalPredicateMine final : public IZKPredicate<IZKPropertyMap>
{
public:
    bool check(IZKPropertyMap const& animal) const override { return !QXAnimalPredicateStar::isStar(animal); }
};
