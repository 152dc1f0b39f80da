#pragma once
#include "game/animal/QXAnimalComparerBirthDate.h"
#include "game/animal/QXAnimalPredicateMine.h"
#include "logic/IZKComparer.h"

class IZKPropertyMap;

// The player's own animals before star animals, each group oldest first.
class QXAnimalComparerMineBirthDate final : public IZKComparer<IZKPropertyMap>
{
public:
    bool compare(IZKPropertyMap const& a, IZKPropertyMap const& b) const override;

private:
    QXAnimalPredicateMine mMine;
    QXAnimalComparerBirthDate mBirthDate;
};
