#pragma once
#include "game/setting/economy/QXStatSource.h"
#include "property/value/IZKPropertyMap.h"

// The whole zoo's statistics: total play time, hearts, and unlocks, medals and achievements each
// against how many there are; its list comes from the map it was made with.
class QXZooStatSource final : public QXStatSource
{
public:
    QXZooStatSource(QXStatCalculatorFactory const& calculators, ZKURefCountedConstPtr<IZKPropertyMap> statData,
                    IZKErrorHandler& errors);

    ZKURefCountedConstPtr<IZKPropertyMap> getStatData() const override { return mStatData; }

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mStatData;
};
