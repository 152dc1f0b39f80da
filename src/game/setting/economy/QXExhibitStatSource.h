#pragma once
#include "game/setting/economy/QXStatSource.h"

class IZKCurrentSettingPropertyMapFetcher;

// The statistics of the exhibit being played: this session's play time and the family's hearts,
// unlocks, medals and achievements; its list is the map the current setting names under
// "StatResource".
class QXExhibitStatSource final : public QXStatSource
{
public:
    QXExhibitStatSource(QXStatCalculatorFactory const& calculators, IZKCurrentSettingPropertyMapFetcher const& setting,
                        IZKErrorHandler& errors);

    ZKURefCountedConstPtr<IZKPropertyMap> getStatData() const override;

private:
    IZKCurrentSettingPropertyMapFetcher const& mSetting;
};
