#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/setting/economy/QXBaseRankDisplay.h"

class IZKPropertyVector;

// The heart meter: five values, the base's range, the rank counted from 1, whether it is the last,
// and every heart earned in the exhibit (the ranks passed in full, each its "StarsToNextRank" times
// "HeartsPerStar", 1 for a missing value, plus the hearts towards the next star).
class QXHeartMeterRankDisplay final : public QXBaseRankDisplay
{
public:
    QXHeartMeterRankDisplay();

    void displayRank(IZKGUILayout& layout, IQXRankView const& view, char const* command) override;
    static unsigned int getTotalHearts(IQXRankView const& view);

private:
    ZKURefCountedPtr<IZKPropertyVector> mMeter;
};
