#pragma once
#include "game/setting/economy/QXBaseRankDisplay.h"

// The plain rank bar: the base display whose fill is the share of the next star's hearts earned.
class QXSubRankDisplay final : public QXBaseRankDisplay
{
public:
    float getPercentComplete(IQXRankView const& view) const override;
};
