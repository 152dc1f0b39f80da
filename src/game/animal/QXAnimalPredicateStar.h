#pragma once
#include "logic/IZKPredicate.h"

class IZKPropertyMap;

// Keeps star animals ("IsStarAnimal", false when absent).
class QXAnimalPredicateStar final : public IZKPredicate<IZKPropertyMap>
{
public:
    static bool isStar(IZKPropertyMap const& animal);
    bool check(IZKPropertyMap const& animal) const override { return isStar(animal); }
};
