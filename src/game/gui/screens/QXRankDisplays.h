#pragma once
#include "game/gui/screens/QXHeartMeterRankDisplay.h"
#include "game/gui/screens/QXSubRankDisplay.h"

// The two ways screens show an exhibit's rank, by type.
class QXRankDisplays
{
public:
    enum eRankDisplayType
    {
        kSubRank = 0,
        kHeartMeter = 1,
    };

    QXBaseRankDisplay& getDisplay(eRankDisplayType type)
    {
        return type == kHeartMeter ? static_cast<QXBaseRankDisplay&>(mHeartMeter) : mSubRank;
    }

private:
    QXSubRankDisplay mSubRank;
    QXHeartMeterRankDisplay mHeartMeter;
};
